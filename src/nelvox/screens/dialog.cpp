#include "nelvox/screens/dialog.h"

#include "nelvox/chrome/blank_form.h"
#include "nelvox/core/layout_values.h"
#include "nelvox/imaging/layout_image.h"
#include "nelvox/platform/forms/application.h"
#include "nelvox/screens/run_time_control.h"

namespace nelvox {
namespace {

/// A dialog is this much wider and higher than its layout says.
constexpr int rim = 2;

int withRim(std::optional<int> length)
{
    return length ? *length + rim : 0;
}

} // namespace

UIDialog::~UIDialog()
{
    Cleanup();
}

void UIDialog::setForm(std::shared_ptr<Form> form)
{
    if (!form)
        throw Error(ErrorCode::TypeMismatch, "a dialog needs a form");
    useForm(std::move(form));
    for (const auto& control : frm_->Controls())
        control->setVisible(false);
    frm_->setAutoRedraw(true);
    frm_->setScaleMode(Unit::Pixels);
}

void UIDialog::useForm(std::shared_ptr<Form> form)
{
    formEvents_.clear();
    frm_ = std::move(form);
    drawn_ = false;
    formEvents_.add(frm_->MouseMove, *this, &UIDialog::onMouseMove);
    formEvents_.add(frm_->MouseDown, *this, &UIDialog::onMouseDown);
    formEvents_.add(frm_->MouseUp, *this, &UIDialog::onMouseUp);
    formEvents_.add(frm_->Click, *this, &UIDialog::onClick);
    formEvents_.add(frm_->KeyDown, *this, &UIDialog::onKeyDown);
    formEvents_.add(frm_->Paint, *this, &UIDialog::Draw);
}

void UIDialog::useBlankForm()
{
    const auto form = std::make_shared<frmBlank>();
    form->libmgr = libmgr();
    useForm(form);
}

void UIDialog::unloadForm()
{
    formEvents_.clear();
    controlEvents_.clear();
    if (const auto form = std::exchange(frm_, nullptr))
        form->unload();
}

void UIDialog::SetupDialog(std::string& dlgType, std::shared_ptr<Form> hostForm)
{
    if (hostForm) {
        dlgType = frm_ ? lowerCase(frm_->Name()) : "nothing";
        useForm(std::move(hostForm));
    } else {
        useBlankForm();
        dlgType = dlgType.empty() ? dialogType_ : lowerCase(dlgType);
    }

    const XmlElement section = loadSection(lowerCase(dlgType));
    addControls(section);
    if (const auto color = colorAttribute(section, "bkgcolor"))
        frm_->setBackColor(*color);
    size(section);
    if (const auto key = colorAttribute(section, "shapecolor"))
        shape(*key);
}

XmlElement UIDialog::loadSection(std::string_view tag)
{
    XmlElement section = libmgr().loadLayout(tag, *this, zlist(), hotkeys());
    if (!section)
        throw Error(ErrorCode::ObjectRequired, "the layout has no section \"" + std::string(tag) + "\"");
    titlebarHeight_ = zeroLedPixels(section, "titlebarheight");
    return section;
}

void UIDialog::addControls(const XmlElement& section)
{
    Rect location;
    const auto add = [&](const XmlElement& meta, auto& control) {
        addControl(*frm_, meta, control, location);
        if (control)
            zlist().tryAdd(std::make_shared<ControlItem>(*control), control->Name());
    };
    for (const XmlElement& child : section.children()) {
        if (child.tagName() == "listbox")
            add(child, myLB_);
        else if (child.tagName() == "textbox")
            add(child, myTB_);
    }
    listenToControls();
}

void UIDialog::size(const XmlElement& section)
{
    Size outer{withRim(section.pixels("width")), withRim(section.pixels("height"))};
    if (const auto background = zlist().firstAs<cImage>(); background && section.has("bkg"))
        outer = {withRim(background->width()), withRim(background->height())};

    const Size screen = screenSize();
    frm_->setPixelBounds(
        Rect::at({(screen.width - outer.width) / 2, (screen.height - outer.height) / 2}, outer));
    height = roundToInteger(frm_->ScaleHeight());
}

void UIDialog::shape(Color key)
{
    const auto background = zlist().firstAs<cImage>();
    if (!background || !background->DIBSection())
        return;

    // The outline lies where the picture is drawn. A pixel further in, it would leave a fringe of the key.
    cDIBSection outline;
    outline.Create(withRim(background->width()), withRim(background->height()));
    outline.hdc().fill(outline.bounds(), key);
    background->DIBSection()->PaintPicture(outline.hdc());
    windowRegion_.Create(outline, key);
    windowRegion_.setApplied(*frm_, true);
}

std::string UIDialog::ShowModal()
{
    dialogResult_.clear();
    if (!frm_ || !hasLibmgr())
        return {};

    // Smoothed text that is drawn over itself grows bold.
    if (std::exchange(drawn_, true))
        frm_->Cls();
    Draw();
    skipOnError([this] { libmgr().CenterForm(*frm_); });
    return skipOnError([this] { return run(); }).value_or("");
}

std::string UIDialog::run()
{
    // A command that runs meanwhile may clean up or release this dialog.
    const auto alive = keepAlive();
    const auto form = frm_;
    form->Refresh();
    form->showModal(libmgr().mainForm());
    return dialogResult_;
}

void UIDialog::Draw()
{
    if (frm_)
        zlist().drawVisible(*frm_);
}

void UIDialog::Cleanup()
{
    zlist().Cleanup();
    setLibmgr(nullptr);
    hotkeys().clear();
    mouse_.reset();
    unloadForm();
    windowRegion_.Destroy();
}

} // namespace nelvox
