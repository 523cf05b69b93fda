#include "nelvox/core/surfaces.h"
#include "nelvox/teachbox/hot_word.h"
#include "nelvox/teachbox/lesson_text.h"
#include "nelvox/teachbox/page_composer.h"
#include "nelvox/teachbox/teach_box.h"
#include "nelvox/widgets/image_button.h"
#include "nelvox/widgets/option_menu.h"

#include <utility>

namespace nelvox {
namespace {

constexpr std::string_view className = "TBoxV2";

/// Between the edge of the stage and a box that had to be pulled in.
constexpr int stageMargin = 5;

/// A box that reaches past the end of the stage is pulled in, but no further than the start.
int pulledIn(int position, int length, int stageLength)
{
    return position + length > stageLength ? std::max(stageLength - length - stageMargin, 0) : position;
}

template <typename Visit>
void forEachButton(const WidgetList& children, Visit visit)
{
    children.forEach([&](UIObject& child) {
        if (auto* button = dynamic_cast<UIButtonV2*>(&child))
            visit(*button);
    });
}

} // namespace

void TBoxV2::RegisterCommands(CommandRegistry& registry)
{
    for (const std::string_view verb : {"SetTeachbox", "ShowTeachBox", "SetTeachboxText", "EnableButtonBar",
                                        "ShowOptionMenu", "ToggleText"}) {
        const auto self = share(*this);
        registry.tryRemove(verb);
        registry.Add(self, verb);
    }
    registry.addFreeVerbs(*this, {"showtopicmenu"});
    skipOnError([this] { initialize(); });
}

bool TBoxV2::DoCommand(std::string_view cmd, const Variant& values)
{
    const auto alive = keepAlive();
    const auto params = readParameters(className, values);
    if (!params)
        return false;

    const std::string verb = lowerCase(cmd);
    if (verb == "setteachbox") {
        lastPageParams_ = *params;
        return SetTeachboxHandler(*params);
    }
    if (verb == "showteachbox")
        return ShowTeachboxHandler(*params);
    if (verb == "enablebuttonbar")
        return EnableButtonBarHandler(*params);
    if (verb == "showoptionmenu")
        return ShowOptions(*params);
    if (verb == "toggletext")
        return ToggleTextHandler();

    if (verb == "showtopicmenu")
        optionMenu()->ShowTopicMenu();
    else
        reportUnhandledCommand(className, cmd);
    return false;
}

bool TBoxV2::SetTeachboxHandler(Parameters params)
{
    // Without it, the page would fail at the first of its buttons that is missing.
    if (buildFailure_)
        throw *buildFailure_;
    settingTB_ = true;
    const bool hasTitleBar = libmgr().UsingTitlebar();
    zlist().Item("Exit")->setVisible(!hasTitleBar);
    zlist().Item("Minimize")->setVisible(!hasTitleBar);
    const bool hasAudio = !GetDisplayGlobal(globals::ignoreAudioVideo).toBoolean();
    zlist().Item("ToggleAudio")->setEnabled(hasAudio);
    dropCollapsedStrip();

    boxPosition_.x = params.Item(1).toInt16();
    boxPosition_.y = params.Item(2).toInt16();
    const std::string pageKey = params.Item(5).toText();
    const std::string actionKey = params.Count() >= 6 ? params.Item(6).toText() : "";

    // The page would take the key in the stand-in text for markup.
    const PageText text(lessonText(pageKey).value_or(escaped(missingText(pageKey))),
                        GetDisplayGlobal(globals::topicTitle).toText());
    if (text.titleDiffers)
        display().reporterror("<U> tag does not match current topic.");

    // A page that the stage cannot hold is pulled up to the top of the stage and cut at its foot.
    const int maxHeight = libmgr().stage()->pixelBounds().height() - stageMargin;
    PageComposer composer(layout_, UIMedia(), maxHeight,
                          actionKey.empty() ? std::nullopt : std::optional(unescaped(findText(actionKey))));
    replaceHotWords(composer.addText(text.body, inlineMedia_.value_or(InlineMediaList())));
    composer.end();
    if (composer.textWasCut())
        tellThatPageIsCut(pageKey);

    zlist().Item("Next")->setEnabled(actionKey.empty());
    if (libmgr().TopicMode())
        updateBackInTopicMode();

    pageBottom_ = composer.height();
    drawChildren(composer.surface(), text.title);
    composed_ = std::move(composer).finish();
    return true;
}

void TBoxV2::tellThatPageIsCut(const std::string& pageKey)
{
    const std::string chapter = GetDisplayGlobal(globals::currentChapterTitle).toText();
    const std::string page = "page " + GetDisplayGlobal(globals::currentPage).toText();
    const std::string place = chapter.empty() ? page : "chapter \"" + chapter + "\", " + page;
    if (!pagesToldCut_.insert(place + ' ' + upperCase(pageKey)).second)
        return;
    display().tellAuthor(place + ": the text of " + pageKey +
                         " is too long for the stage, and what does not fit is cut off");
}

void TBoxV2::replaceHotWords(const std::vector<HotPiece>& pieces)
{
    zlist().removeIf([](const auto& child) { return dynamic_cast<UIHotwordV2*>(child.get()) != nullptr; });

    int count = 0;
    for (const HotPiece& piece : pieces) {
        const auto word = std::make_shared<UIHotwordV2>();
        word->SetHitRect(piece.area);
        word->HWKey = piece.key;
        word->setID(std::to_string(++count));
        word->parent = *this;
        zlist().Add(word);
    }
}

void TBoxV2::updateBackInTopicMode()
{
    const bool pastStart = GetDisplayGlobal(globals::currentPage).toNumber() >
                           GetDisplayGlobal(globals::topicModeStartPage).toNumber();
    zlist().Item("Back")->setEnabled(pastStart);
    optionMenu()->items.Item("Back")->setEnabled(pastStart);
}

void TBoxV2::drawChildren(Surface& surface, const std::string& title)
{
    // The children read the page's title from the topic's global.
    const Variant topicTitle = GetDisplayGlobal(globals::topicTitle);
    const bool borrowed = topicTitle.toText() != title;
    const auto giveBack = [&] {
        if (borrowed && !topicTitle.toText().empty())
            display().SetGlobal(globals::topicTitle, topicTitle);
    };

    if (borrowed)
        display().SetGlobal(globals::topicTitle, title);
    try {
        zlist().drawAll(surface);
    } catch (const Error&) {
        giveBack();
        throw;
    }
    giveBack();
}

void TBoxV2::setVisible(bool visible)
{
    const auto alive = keepAlive();
    if (prepareToShow())
        showOrHide(visible, OnFailure::Raise);
}

bool TBoxV2::ShowTeachboxHandler(const Parameters& params)
{
    if (!prepareToShow())
        return false;

    const std::string request = params.Count() == 0 ? "TRUE" : upperCase(params.Item(1).toText());
    if (request == "SHOW" && display().needcomp())
        display().deferedShows().Add(share(*this));
    else
        showOrHide(parseBoolean(request).value_or(request != "HIDE"), OnFailure::Skip);
    return true;
}

bool TBoxV2::prepareToShow()
{
    if (!control_)
        return false;
    control_->ZOrder();
    settingTB_ = false;
    return true;
}

void TBoxV2::showOrHide(bool show, OnFailure onFailure)
{
    if (show) {
        run(onFailure, [this] { placeOnStage(); });
        run(onFailure, [this] { display().Draw(); });
        run(onFailure, [this] { present(collapsed_ ? collapsed_ : composed_); });
        // A page has the box's texts in its picture; a strip is bare.
        if (collapsed_)
            run(onFailure, [this] { zlist().drawAll(*control_); });
        forEachButton(zlist(), [&](UIButtonV2& button) {
            run(onFailure, [&] { button.setState(WidgetState::Normal); });
            run(onFailure, [&] { button.Draw(*control_); });
        });
        run(onFailure, [this] { control_->Refresh(); });
    }
    run(onFailure, [&] { control_->setVisible(show); });
    run(onFailure, [&] { display().SetGlobal(globals::teachBoxVisible, show); });
}

void TBoxV2::placeOnStage()
{
    const Size stage = libmgr().stage()->pixelBounds().size();
    boxPosition_ = {pulledIn(boxPosition_.x, width(), stage.width),
                    pulledIn(boxPosition_.y, pageBottom_, stage.height)};
    control_->setPixelBounds(Rect::at(boxPosition_, {width(), height()}));
}

void TBoxV2::present(std::shared_ptr<Page> page)
{
    control_->setAutoRedraw(true);
    // The new shape goes on before the old one is released, so that the window is never whole in between.
    if (page && page->shape.region())
        page->shape.setApplied(*control_, true);
    shown_ = std::move(page);
    onPaint();
    // Whatever showed the hand has moved or gone, and will not notice the pointer leaving.
    showDefaultCursor(*control_);
}

void TBoxV2::onPaint()
{
    if (shown_)
        shown_->picture.PaintPicture(control_->hdc());
}

bool TBoxV2::EnableButtonBarHandler(const Parameters& params)
{
    enableButton(params.Item(1).toText(), params.Item(2).toBoolean());
    return false;
}

void TBoxV2::enableButton(const std::string& id, bool enabled)
{
    const auto button = zlist().Item(id);
    button->setEnabled(enabled);
    button->Draw(*control_);
    if (!Visible())
        skipOnError([&] { enableOnStage(id, enabled); });
}

void TBoxV2::enableOnStage(const std::string& id, bool enabled)
{
    const WidgetList& onStage = display().zorderlist();
    // A stage item of that id that cannot be enabled leaves the search to the screens.
    if (const auto button = onStage.findAs<UIObject>(id);
        button && skipOnError([&] { button->setEnabled(enabled); }))
        return;

    for (const auto& item : onStage) {
        if (const auto screen = std::dynamic_pointer_cast<WidgetOwner>(item);
            screen && screen->standsInForTeachBox())
            return screen->zlist().Item(id)->setEnabled(enabled);
    }
}

void TBoxV2::ResetTeachbox()
{
    if (!control_ || !Visible())
        return;

    const auto alive = keepAlive();
    const bool nextWasEnabled = skipOnError([this] { return NextEnabled(); }).value_or(false);
    tbAllTextC.clear();
    if (!collapsed_) {
        skipOnError([this] { SetTeachboxHandler(lastPageParams_); });
        skipOnError([this] { setVisible(Visible()); });
    }
    skipOnError([&] { enableButton("Next", nextWasEnabled); });
    skipOnError([this] { zlist().Item("ToggleAudio")->Draw(*control_); });
    skipOnError([this] { control_->Refresh(); });
}

bool TBoxV2::ToggleTextHandler()
{
    if (collapsed_)
        expand();
    else
        collapse();
    forEachButton(zlist(), [](UIButtonV2& button) { button.setState(WidgetState::Normal); });
    control_->Refresh();
    return true;
}

void TBoxV2::collapse()
{
    collapsed_ = composeStrip(layout_, UIMedia());
    display().SetGlobal(globals::textToggled, true);
    control_->setPixelBounds(Rect::at({Left(), Top()}, {control_->pixelBounds().width(), height()}));
    present(collapsed_);
    zlist().drawAll(*control_);
}

void TBoxV2::expand()
{
    dropCollapsedStrip();
    ResetTeachbox();
    display().SetGlobal(globals::textToggled, false);
}

void TBoxV2::dropCollapsedStrip()
{
    if (const auto strip = std::exchange(collapsed_, nullptr))
        strip->shape.Destroy();
}

} // namespace nelvox
