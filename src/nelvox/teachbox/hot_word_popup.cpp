#include "nelvox/teachbox/hot_word_popup.h"

#include "nelvox/core/surfaces.h"
#include "nelvox/teachbox/teach_box.h"
#include "nelvox/widgets/layout_text.h"

#include <utility>

namespace nelvox {
namespace {

constexpr int distanceFromWord = 40;

} // namespace

UIHotwordPopup::UIHotwordPopup()
{
    setID("UIHotwordPopup");
}

void UIHotwordPopup::setLibmgr(WeakRef<EngineServices> engine)
{
    WidgetOwner::setLibmgr(std::move(engine));
    if (std::exchange(layoutLoaded_, true))
        return;

    const XmlElement section = libmgr().loadLayout("hotwordpopup", *this, zlist(), hotkeys());
    m_width = section.requiredPixels("width");
    m_belowtext = section.requiredPixels("belowtext");
}

void UIHotwordPopup::setHotword(std::string term)
{
    if (!term.empty() && term.front() >= 'a' && term.front() <= 'z')
        term.front() += 'A' - 'a';

    HostDisplayManager& display = *libmgr().DisplayManager();
    std::string definition = display.GlossaryDefinition(term);
    display.SetGlobal(globals::hotWordTerm, std::move(term));
    display.SetGlobal(globals::hotWordDefinition, std::move(definition));
}

void UIHotwordPopup::ShowPopup(int HWTop, int HWBottom, const TBoxV2& tbObj)
{
    PictureBox& frame = libmgr().hostBox(host::hotWordBox);
    bind(frame);

    const int width = m_width + 1;
    const int textBottom = zlist().itemAs<UITextV2>("HotDef")->EstimatedBottom(frame);
    popupHeight_ = std::min(textBottom, maxPixels) + m_belowtext + 1;

    const bool wordInUpperHalf = HWBottom < frame.Container()->clientSize().height / 2;
    const Point origin{tbObj.Left() + (tbObj.width() - width) / 2,
                       wordInUpperHalf ? HWBottom + distanceFromWord
                                       : HWTop - popupHeight_ - distanceFromWord};
    frame.setPixelBounds(Rect::at(origin, {width, popupHeight_}));

    frame.Cls();
    zlist().drawAll(frame);
    refreshIfPersistent(frame);
    frame.ZOrder();
    frame.setVisible(true);
    frame.SetFocus();
}

void UIHotwordPopup::Cleanup()
{
    WidgetOwner::setLibmgr(nullptr);
    zlist().Cleanup();
    hotkeys().clear();
    layoutLoaded_ = false;
    controlEvents_.clear();
    control_.reset();
}

void UIHotwordPopup::bind(PictureBox& frame)
{
    control_ = frame;
    controlEvents_.clear();
    controlEvents_.add(frame.Click, *this, &UIHotwordPopup::onClick);
    controlEvents_.add(frame.KeyDown, *this, &UIHotwordPopup::onKeyDown);
}

void UIHotwordPopup::onClick()
{
    control_->setVisible(false);
}

void UIHotwordPopup::onKeyDown(KeyEvent& key)
{
    if (control_->Visible() && std::exchange(key.KeyCode, 0) == keys::escape)
        control_->setVisible(false);
}

} // namespace nelvox
