#include "nelvox/screens/generic_screen.h"

#include "nelvox/core/engine_services.h"
#include "nelvox/core/surfaces.h"
#include "nelvox/screens/objective_points.h"
#include "nelvox/teachbox/teach_box.h"
#include "nelvox/widgets/chapter_button.h"
#include "nelvox/widgets/option_menu.h"

namespace nelvox {
namespace {

constexpr std::string_view className = "UIContext";
constexpr std::string_view summaryPointVerb = "summarypoint";
constexpr std::string_view dropdownVerb = "showdropdown";
constexpr std::string_view popupMenuVerb = "showpopupmenu";

} // namespace

UIContext::UIContext() : StageScreen({.failedRelease = MouseRules::FailedRelease::Taken}, KeyNaming::Standard)
{}

void UIContext::LoadContext(std::string_view which)
{
    setID(std::string(which));
    const XmlElement section = loadSection(ID());
    if (equalsIgnoringCase(ID(), "chapterobjectives")) {
        hookStage();
        LoadObjectivePoints(*this, section.child("objectivepoints"));
    }
    libmgr().DisplayManager()->setNeedcomp(true);
}

void UIContext::RegisterCommands(CommandRegistry& registry)
{
    registry.addFreeVerbs(*this, {summaryPointVerb, dropdownVerb, popupMenuVerb});
}

void UIContext::initialize()
{
    discardPopup();
    joinDisplayList();
    hookStage();
    createBackBuffer();
}

void UIContext::Cleanup()
{
    const auto alive = keepAlive();
    StageScreen::Cleanup();
    summaryPoints_.releaseBullet();
    discardPopup();
}

bool UIContext::DoCommand(std::string_view cmd, const Variant& values)
{
    const auto alive = keepAlive();
    const auto params = readParameters(className, values, IfNothing::Refuse);
    if (!params)
        return false;

    const std::string verb = lowerCase(cmd);
    if (verb == summaryPointVerb) {
        const std::string text = params->Item(1).toText();
        AddSummaryPoint(text.starts_with('<') ? gTeachbox->findText(text) : text);
        return true;
    }
    if (verb == dropdownVerb) {
        ShowDropdown(*params);
        return true;
    }
    if (verb == popupMenuVerb)
        zlist()
            .itemAs<UIOptionMenuV2>(params->Item(1).toText())
            ->Draw(params->pixels(2), params->pixels(3), 0);
    return false;
}

void UIContext::AddSummaryPoint(std::string_view SummaryText)
{
    summaryPoints_.add(*this, SummaryText);
    libmgr().DisplayManager()->setNeedcomp(true);
}

void UIContext::ShowDropdown(const Parameters& params)
{
    discardPopup();
    const auto popup = objectivesPopup_ = std::make_shared<UIObjPopup>();
    popup->Intialize(*this, libmgr().GetLayoutMeta("//mainmenu/topicmenu"));
    popup->InitInstance(params.Item(1).toText(), params.pixels(2), params.pixels(3));
    popup->Show();
}

void UIContext::discardPopup()
{
    const auto popup = std::exchange(objectivesPopup_, nullptr);
    if (!popup)
        return;
    // A hot key can end the screen while the pop-up is open, and nothing would close it afterwards.
    if (locked_)
        popup->Hide();
    popup->Cleanup();
}

void UIContext::dismissPopup()
{
    if (!objectivesPopup_ || !objectivesPopup_->Visible())
        return;

    objectivesPopup_->Hide();
    const auto opener = router().pressedWidget();
    if (!opener)
        return;
    if (const auto chapterButton = std::dynamic_pointer_cast<UIChapterButton>(opener))
        chapterButton->Reset();
    skipOnError([&] { opener->Draw(stage()); });
    Refresh();
}

void UIContext::Refresh()
{
    repaintStage();
    if (const auto stage = Host())
        refreshIfPersistent(*stage);
}

bool UIContext::requestCommand(const std::string& command)
{
    CommandRequest = command;
    return true;
}

void UIContext::compose(Surface& surface)
{
    zlist().drawVisible(surface);
}

void UIContext::onMouseMove(MouseEvent& event)
{
    if (objectivesPopup_ && !objectivesPopup_->Visible())
        locked_ = false;
    if (!locked_)
        StageScreen::onMouseMove(event);
}

void UIContext::onMouseDown(MouseEvent& event)
{
    if (locked_)
        dismissPopup();
    else
        StageScreen::onMouseDown(event);
}

void UIContext::onMouseUp(MouseEvent& event)
{
    if (!locked_)
        StageScreen::onMouseUp(event);
}

void UIContext::onClick()
{
    if (CommandRequest.empty())
        return;
    libmgr().ExecuteCommand(CommandRequest, Nothing);
    CommandRequest.clear();
}

} // namespace nelvox
