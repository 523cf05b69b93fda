#include "nelvox/platform/forms/form.h"

#include "nelvox/platform/automation/text.h"
#include "nelvox/platform/forms/qt/convert.h"
#include "nelvox/platform/forms/qt/form_peer.h"

#include <QApplication>
#include <QIcon>
#include <QScopedValueRollback>

#include <algorithm>
#include <utility>

namespace nelvox {

namespace {

constexpr Size firstFormSize{320, 240};

std::vector<WeakRef<Form>>& formList()
{
    // Never destroyed, as a form in a static variable needs it to the very end.
    static auto& forms = *new std::vector<WeakRef<Form>>;
    return forms;
}

QImage imageOf(const AlphaImage& image)
{
    const auto [width, height] = image.size;
    if (image.size.empty() || std::ssize(image.bytes) < std::ptrdiff_t{4} * width * height)
        return {};
    return QImage(image.bytes.data(), width, height, QImage::Format_RGBA8888).rgbSwapped();
}

} // namespace

Form::Form(std::string name, FormOwner owner) : Canvas(std::make_unique<FormPeer>(std::move(name), owner))
{
    setPixelBounds(Rect::at({}, firstFormSize));
    formList().emplace_back(*this);
}

Form::~Form()
{
    if (loaded() && QApplication::instance())
        destroy();
}

std::string Form::Caption() const
{
    return peer().widget().windowTitle().toStdString();
}

void Form::setCaption(std::string_view caption)
{
    peer().widget().setWindowTitle(toQt(caption));
}

void Form::setIcon(const std::vector<AlphaImage>& images)
{
    QIcon icon;
    for (const AlphaImage& image : images)
        icon.addPixmap(QPixmap::fromImage(imageOf(image)));
    peer().widget().setWindowIcon(icon);
}

std::vector<std::shared_ptr<Window>> Form::Controls() const
{
    return FormPeer::of(*this).controls;
}

Window* Form::findControl(std::string_view name) const
{
    const auto& controls = FormPeer::of(*this).controls;
    const auto found = std::ranges::find_if(
        controls, [&](const auto& control) { return equalsIgnoringCase(control->Name(), name); });
    return found == controls.end() ? nullptr : found->get();
}

bool Form::KeyPreview() const
{
    return FormPeer::of(*this).keyPreview;
}

void Form::setKeyPreview(bool preview)
{
    FormPeer::of(*this).keyPreview = preview;
}

void Form::setVisible(bool visible)
{
    if (visible == Visible() || (visible && !loaded()))
        return;
    const auto alive = keepAlive();
    if (visible)
        FormPeer::of(*this).show();
    else
        FormPeer::of(*this).hide();
}

void Form::showModal(Form& owner)
{
    const auto alive = keepAlive();
    FormPeer::of(*this).runModal(owner);
}

FormState Form::WindowState() const
{
    return peer().widget().isMinimized() ? FormState::Minimized : FormState::Normal;
}

void Form::setWindowState(FormState state)
{
    peer().widget().setWindowState(state == FormState::Minimized ? Qt::WindowMinimized : Qt::WindowNoState);
}

void Form::unload(UnloadRequest::Cause cause)
{
    FormPeer& state = FormPeer::of(*this);
    // A receiver may answer the user's request by unloading the form itself, but not go round in circles.
    if (!loaded() || state.unloadAskedBy == cause || state.unloadAskedBy == UnloadRequest::Cause::Code)
        return;

    const auto alive = keepAlive();
    const QScopedValueRollback asking(state.unloadAskedBy, std::optional(cause));
    UnloadRequest request{cause};
    QueryUnload.raise(request);
    if (request.Cancel || !loaded())
        return;
    state.unloadAskedBy = UnloadRequest::Cause::Code;
    Unload.raise();
    destroy();
}

void Form::destroy()
{
    FormPeer& state = FormPeer::of(*this);
    state.loaded = false;
    std::erase_if(formList(), [this](const auto& form) { return form.get() == this; });
    state.hide();
    state.notify({MessageId::Destroy});
    // They go one by one, and what goes with one of them may look for the others.
    std::exchange(state.controls, {}).clear();
}

bool Form::loaded() const
{
    return FormPeer::of(*this).loaded;
}

void Form::setOverlayImage(const AlphaImage& image, std::uint8_t opacity)
{
    FormPeer::of(*this).setOverlay(imageOf(image), opacity / 255.0);
}

void Form::setKeyColor(Color key)
{
    FormPeer::of(*this).setKeyColor(key);
}

WindowProcedure Form::setWindowProcedure(WindowProcedure procedure)
{
    return std::exchange(FormPeer::of(*this).procedure, std::move(procedure));
}

std::int32_t Form::SendMessage(const WindowMessage& message)
{
    const auto alive = keepAlive();
    return FormPeer::of(*this).send(message);
}

Point Form::screenToClient(Point point) const
{
    return point - peer().insideOnScreen();
}

std::int32_t Form::property(std::string_view name) const
{
    const auto& properties = FormPeer::of(*this).properties;
    const auto found = properties.find(lowerCase(name));
    return found == properties.end() ? 0 : found->second;
}

void Form::setProperty(std::string_view name, std::int32_t value)
{
    FormPeer::of(*this).properties[lowerCase(name)] = value;
}

std::vector<WeakRef<Form>> loadedForms()
{
    return formList();
}

std::vector<WeakRef<Form>> componentForms()
{
    auto forms = loadedForms();
    std::erase_if(forms, [](const auto& form) { return FormPeer::of(*form).owner != FormOwner::Component; });
    return forms;
}

std::string foregroundWindowTitle()
{
    const QWidget* active = QApplication::activeWindow();
    return active ? active->windowTitle().toStdString() : std::string();
}

} // namespace nelvox
