#include "nelvox/screens/stage_screen.h"

#include "nelvox/core/engine_services.h"
#include "nelvox/core/surfaces.h"
#include "nelvox/platform/forms/message_box.h"

namespace nelvox {

StageScreen::StageScreen(MouseRules mouseRules, KeyNaming keyNaming)
    : router_(zlist(), mouseRules), keyNaming_(keyNaming)
{}

void StageScreen::joinDisplayList()
{
    libmgr().DisplayManager()->zorderlist().Add(share(*this), ID());
}

void StageScreen::hookStage()
{
    if (stage_)
        return;

    Canvas& stage = *libmgr().stage();
    stage_ = stage;
    stageEvents_.add(stage.MouseMove, *this, &StageScreen::onMouseMove);
    stageEvents_.add(stage.MouseDown, *this, &StageScreen::onMouseDown);
    stageEvents_.add(stage.MouseUp, *this, &StageScreen::onMouseUp);
    stageEvents_.add(stage.Click, *this, &StageScreen::onClick);
    stageEvents_.add(stage.KeyDown, *this, &StageScreen::onKeyDown);
    stageEvents_.add(stage.Paint, *this, &StageScreen::repaintStage);
}

void StageScreen::releaseStage()
{
    // The widget that asked for the hand will not see the pointer leave.
    if (stage_ && stage_->MousePointer() == Cursor::Custom)
        showDefaultCursor(*stage_);
    stageEvents_.clear();
    stage_.reset();
}

bool StageScreen::createBackBuffer()
{
    const Size size = stage().clientSize();
    backBuffer_.emplace().FileName = "backBuffer";
    if (backBuffer_->Create(size) || size.empty()) {
        needcomp = true;
        return true;
    }

    backBuffer_.reset();
    const Error error(ErrorCode::OutOfMemory);
    MsgBox({std::to_string(error.number()) + std::string(crlf) + error.description(), MessageIcon::Critical,
            "Creating cDIBSection"});
    return false;
}

XmlElement StageScreen::loadSection(std::string_view tag)
{
    return libmgr().loadLayout(tag, *this, zlist(), hotkeys());
}

void StageScreen::Draw(Surface& surface)
{
    if (!needcomp)
        return repaintStage();

    compose(surface);
    fillBackBuffer(surface);
    needcomp = !backBuffer_;
}

void StageScreen::fillBackBuffer(Surface& source)
{
    if (backBuffer_)
        backBuffer_->LoadPictureBlt(source.hdc());
}

void StageScreen::repaintStage()
{
    if (backBuffer_ && stage_)
        backBuffer_->PaintPicture(stage_->hdc());
}

void StageScreen::onKeyDown(const KeyEvent& key)
{
    const std::string* command = hotkeys().find(keyName(key, keyNaming_));
    if (command && !isOwnerResult(*command))
        libmgr().ExecuteCommand(*command, Nothing);
}

void StageScreen::Cleanup()
{
    const auto alive = keepAlive();
    zlist().Cleanup();
    skipOnError([this] { libmgr().UnregisterCommands(*this); });
    // Not by id: the entry of that id may be another screen's.
    skipOnError([this] {
        libmgr().DisplayManager()->zorderlist().removeIf(
            [this](const auto& item) { return item.get() == this; });
    });
    hotkeys().clear();
    router_.reset();
    backBuffer_.reset();
    releaseStage();
}

} // namespace nelvox
