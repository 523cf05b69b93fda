#include "support/played_title.h"

#include "nelvox/core/objective.h"
#include "nelvox/platform/forms/message_box.h"
#include "nelvox/screens/stage_screen.h"
#include "nelvox/teachbox/hot_word.h"
#include "nelvox/widgets/chapter_button.h"
#include "nelvox/widgets/image_button.h"
#include "nelvox/widgets/layout_expression.h"
#include "nelvox/widgets/link_text.h"
#include "support/application.h"
#include "support/input.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>

namespace nelvox::test {

namespace {

/// From the corner of a button or a row to a point that is safely inside it.
constexpr Point inset{10, 10};

[[noreturn]] void cannotFind(std::string_view name)
{
    throw std::logic_error("there is no \"" + std::string(name) + "\" to click");
}

Point middleOf(const Rect& area)
{
    return area.origin() + Point{area.width() / 2, area.height() / 2};
}

/// The text of a widget that takes clicks, and where it takes them.
std::optional<std::pair<std::string, Rect>> faceOf(const UIObject& widget)
{
    if (const auto* button = dynamic_cast<const UIButtonV2*>(&widget))
        return {
            {button->Caption, Rect::at({button->Left(), button->Top()}, {button->width, button->height})}};
    if (const auto* link = dynamic_cast<const UILinkTextV2*>(&widget))
        return {{link->Text, Rect::at({link->X, link->Y}, {link->width(), link->height()})}};
    if (const auto* entry = dynamic_cast<const UIChapterButton*>(&widget))
        return {{entry->Title, Rect::at({entry->Left(), entry->Top()}, {entry->height(), entry->height()})}};
    if (const auto* word = dynamic_cast<const UIHotwordV2*>(&widget))
        return {{word->HWKey, word->hitRect()}};
    return std::nullopt;
}

/// Gives "right" and "bottom" their meaning in a modal form, whose own widgets are out of a test's reach.
struct FormEdges : WidgetOwner {
    explicit FormEdges(const Form& form) : size(form.clientSize()) {}
    [[nodiscard]] std::optional<int> layoutWidth() const override { return size.width; }
    [[nodiscard]] std::optional<int> layoutHeight() const override { return size.height; }
    Size size;
};

} // namespace

std::string sampleTitleFolder()
{
    return SAMPLE_TITLE;
}

Complaints::Complaints() : standardError_(std::cerr.rdbuf(log_.rdbuf()))
{
    replaceMsgBox([this](const PlainMessage& message) { add("message box: " + message.text); });
    setUnhandledErrorHandler([this](const auto& error) { add(std::string("unhandled: ") + error.what()); });
}

Complaints::~Complaints()
{
    setUnhandledErrorHandler({});
    replaceMsgBox({});
    std::cerr.rdbuf(standardError_);
}

std::vector<std::string> Complaints::take()
{
    auto lines = split(log_.str(), "\n");
    std::erase(lines, "");
    log_.str("");
    return lines;
}

PlayedTitle::PlayedTitle(const std::string& folder, const player::PlayerOptions& options)
    : onUnexpectedModal([this](Form&) { complaints.add("a modal window that nobody asked for"); })
{
    requireApplication();
    standIn_.emplace([this](Form& modal) { onUnexpectedModal(modal); });
    player_.emplace(player::Title::load(folder), options);
    finishing_ = player_->Finished.subscribe([this] { finished_ = true; });
    player_->start();
    settle();
}

std::string PlayedTitle::global(std::string_view name)
{
    return player_->display().GetGlobal(name).toText();
}

std::string PlayedTitle::screen()
{
    for (const auto& item : player_->display().zorderlist()) {
        if (dynamic_cast<const StageScreen*>(item.get()))
            return item->ID();
    }
    return {};
}

std::vector<PlayedTitle::Target> PlayedTitle::allTargets()
{
    std::vector<Target> found;
    const auto add = [&](const WidgetList& widgets, const Canvas& canvas) {
        const Point corner = form().screenToClient(canvas.screenBounds().origin());
        for (const auto& widget : widgets) {
            const auto face = skipOnError([&] { return faceOf(*widget); }).value_or(std::nullopt);
            if (face && widget->Visible())
                found.push_back({widget, face->first, corner + middleOf(face->second)});
        }
    };

    const PictureBox& stage = player_->window().stage();
    for (const auto& item : player_->display().zorderlist()) {
        if (const auto* screen = dynamic_cast<const StageScreen*>(item.get()))
            add(screen->zlist(), stage);
    }
    if (box(host::teachBox).Visible())
        add(gTeachbox->zlist(), box(host::teachBox));
    add(player_->engine().zlist(), stage);
    return found;
}

std::optional<PlayedTitle::Target> PlayedTitle::findTarget(std::string_view name)
{
    for (Target& target : allTargets()) {
        if (target.widget->ID() == name || target.text == name)
            return std::move(target);
    }
    return std::nullopt;
}

std::shared_ptr<UIObject> PlayedTitle::find(std::string_view name)
{
    return findTarget(name).value_or(Target{}).widget;
}

std::vector<std::string> PlayedTitle::hotWords()
{
    std::vector<std::string> terms;
    for (const Target& target : allTargets()) {
        if (dynamic_cast<const UIHotwordV2*>(target.widget.get()))
            terms.push_back(target.text);
    }
    return terms;
}

std::vector<Point> PlayedTitle::targets()
{
    std::vector<Point> points;
    std::ranges::transform(allTargets(), std::back_inserter(points), &Target::at);
    return points;
}

void PlayedTitle::click(std::string_view name)
{
    auto target = findTarget(name);
    if (!target)
        cannotFind(name);
    // Holding the widget would hide a use after its screen has gone.
    target->widget.reset();
    test::click(form(), target->at);
}

void PlayedTitle::clickDropButton(std::string_view chapter)
{
    const auto* button = dynamic_cast<const UIChapterButton*>(find(chapter).get());
    if (!button)
        cannotFind(chapter);
    OrvaneInterface& engine = player_->engine();
    const int width =
        engine.LoadMedia(engine.GetLayoutMeta("//chapterbuttons").requiredAttribute("src"))->size().width;
    test::click(player_->window().stage(), Point{button->Left() + width, button->Top()} + inset);
}

void PlayedTitle::clickMenuRow(std::string_view menuId, std::string_view rowId)
{
    const XmlElement menu = layoutElement("//optionmenu[@id=$id]", menuId);
    const int rowHeight = menu.requiredPixels("itemheight");
    Point corner{menu.requiredPixels("itemleft"), menu.requiredPixels("itemtop")};
    for (const XmlElement& row : menu.children()) {
        if (row.tagName() != "optionitem")
            continue;
        if (row.attribute("id") == rowId)
            return test::click(openBox({host::optionMenuBox, host::filterMenuBox}), corner + inset);
        corner.y += row.attribute("type") == "separator" ? rowHeight / 2 : rowHeight;
    }
    cannotFind(rowId);
}

void PlayedTitle::clickTopic(std::string_view chapterId, std::string_view title)
{
    const Objectives rows = objectivesOf(player_->display(), chapterId);
    const auto row = std::ranges::find(rows, title, &cObjective::Title);
    if (row == rows.end())
        cannotFind(title);

    PictureBox& list = openBox({host::objectivesBox});
    const XmlElement menu = player_->engine().GetLayoutMeta("//topicmenu");
    const int top = menu.requiredPixels("itemtop");
    const int room = list.clientSize().height - top - menu.requiredPixels("itembottom");
    const int pitch = room / static_cast<int>(rows.size());
    test::click(list, Point{menu.requiredPixels("itemleft"), top + pitch * (*row)->RowNumber} + inset);
}

void PlayedTitle::clickIn(Form& modal, std::string_view section, std::string_view buttonId)
{
    const XmlElement button =
        layoutElement("/*/*[name()=$id] | //dlgtype[@id=$id]", section).childWithId("button", buttonId);
    if (!button)
        cannotFind(buttonId);
    const auto position = [&](std::string_view name) {
        return EvalLayoutValue(button.requiredAttribute(name), FormEdges(modal), OtherWords::Ignored);
    };
    test::click(modal, Point{position("x"), position("y")} + inset);
}

XmlElement PlayedTitle::layoutElement(std::string_view xPath, std::string_view id)
{
    return player_->engine().GetLayoutMeta("/*").selectSingleNode(xPath, {{"id", std::string(id)}});
}

PictureBox& PlayedTitle::openBox(std::initializer_list<std::string_view> names)
{
    for (const std::string_view name : names) {
        if (box(name).Visible())
            return box(name);
    }
    cannotFind(*names.begin());
}

} // namespace nelvox::test
