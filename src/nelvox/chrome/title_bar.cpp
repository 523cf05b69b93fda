#include "nelvox/chrome/title_bar.h"

#include "nelvox/core/layout_values.h"
#include "nelvox/core/surfaces.h"
#include "nelvox/core/text_helpers.h"
#include "nelvox/core/trace.h"
#include "nelvox/platform/graphics/picture_file.h"
#include "nelvox/platform/system/component.h"
#include "nelvox/platform/system/files.h"

namespace nelvox {

WeakRef<cEngingeTitlebar> gTitlebar;

namespace {

constexpr std::string_view setBitmapsProcedure = "SetBitmaps";
constexpr int gapBetweenButtons = 5;
constexpr Size iconSize{16, 16};
constexpr Color usualInactiveTextColor = 0xE0E0E0;

bool isAbsolute(std::string_view path)
{
    return path.starts_with('\\') || path.starts_with('/') || dropCharacters(path, 1).starts_with(':');
}

std::shared_ptr<cDIBSection> loadBarPicture(std::string_view file, std::string_view what)
{
    std::string path(file);
    if (!fileExists(path) && !isAbsolute(path)) {
        path = JoinPath(componentFolder(), file);
        Trace("looking for " + std::string(what) + " at " + path);
    }
    auto picture = std::make_shared<cDIBSection>();
    picture->CreateFromFile(path);
    return picture;
}

} // namespace

void cEngingeTitlebar::SetBitmaps(std::string_view titleFile, std::string_view buttonsFile, int rightEdge)
{
    try {
        Trace("SetBitmaps of Class Module cEngingeTitlebar", titleFile, buttonsFile);
        if (!titlePicture_)
            loadTitlePicture(titleFile);
        if (!buttonsPicture_)
            loadButtonsPicture(buttonsFile, rightEdge);
    } catch (const Error& error) {
        traceError(error, setBitmapsProcedure, className);
    }
}

void cEngingeTitlebar::loadTitlePicture(std::string_view file)
{
    try {
        setCurrentFolder(componentFolder());
    } catch (const Error& error) {
        traceError(error, setBitmapsProcedure, className);
    }
    titlePicture_ = loadBarPicture(file, "titlebar");
    height_ = titlePicture_->height() / 2;
    Trace("Titlebar Height calc = ", height_);
}

void cEngingeTitlebar::loadButtonsPicture(std::string_view file, int rightEdge)
{
    buttonsPicture_ = loadBarPicture(file, "titlebar btns");
    const Size cell{roundToPixels(buttonsPicture_->width() / 2.0),
                    roundToPixels(buttonsPicture_->height() / 3.0)};
    closeArea_ =
        Rect::at({roundToPixels(rightEdge) - cell.width, roundToPixels((height_ - cell.height) / 2.0)}, cell);
}

void cEngingeTitlebar::setHost(Form& form)
{
    const auto alive = keepAlive();
    try {
        releaseHost();
        myHost_ = form;
        listenTo(form);
        Trace(className, "Host set ", form.Name());

        const Size stage = gEngine->stage()->pixelBounds().size();
        SetClientSize(form, stage.width, stage.height + height_);
        Trace(className, UsingRegion ? "UsingRegion" : "UsingKeyColor");
        if (UsingRegion)
            ApplyWindowRegion();
        else
            SetWindowKeyColor(colors::magenta);
        // A form that is showing already would have a dead bar until it was next activated.
        if (form.Visible())
            hostActivated();

        Trace(className, "Moving stage to  ", height_);
        form.control<Window>(host::stageBox).moveToPixel({0, height_});
    } catch (const Error& error) {
        traceError(error, "Host", className, ErrorLineForm::RunTogether);
    }
}

void cEngingeTitlebar::ApplyWindowRegion()
{
    cDIBSection outline;
    outline.Create(myHost_->clientSize());
    if (titlePicture_)
        outline.hdc().copy({}, titlePicture_->hDib(), {0, 0, outline.width(), height_});
    region_.Create(outline, colors::magenta);
    region_.setApplied(*myHost_, true);
}

void cEngingeTitlebar::SetWindowKeyColor(Color key)
{
    try {
        myHost_->setKeyColor(key);
    } catch (const Error& error) {
        traceError(error, "SetWindowKeyColor", className, ErrorLineForm::RunTogether);
    }
}

void cEngingeTitlebar::DrawTitleBar()
{
    try {
        Trace("needRedraw start value = ", needRedraw_);
        Form& form = *myHost_;
        if (titlePicture_) {
            const Rect look = Rect::at({0, active_ ? 0 : height_}, {titlePicture_->width(), height_});
            form.hdc().copy({}, titlePicture_->hDib(), look);
        }
        form.setForeColor(active_ ? ActiveTextColor : InactiveTextColor);
        drawIcon(form);
        drawCaption(form);
        DrawButton(Button::Minimize);
        DrawButton(Button::Close);
        refreshIfPersistent(form);
        Trace("needRedraw end value = ", needRedraw_);
    } catch (const Error& error) {
        traceError(error, "DrawTitleBar", className, ErrorLineForm::RunTogether);
    }
}

void cEngingeTitlebar::drawIcon(Form& form)
{
    needRedraw_ = true;
    const std::string root = gEngine->GetGlobal(globals::lessonRoot).toText();
    Trace("LessonRoot", root);
    if (root.empty()) {
        Trace("LessonRoot not yet initialized.");
        return;
    }

    const std::string name = upperCase(firstCharacters(root, 3));
    Trace("IconName", name);
    if (!icon_)
        skipOnError([&] { icon_ = loadIcon(gEngine->resolveMediaPath("UI\\" + name + ".ico"), iconSize); });
    if (!icon_) {
        Trace("No icon loaded.");
        return;
    }
    if (form.hdc().empty()) {
        Trace("DrawState error - ", ApiErrorText());
        return;
    }

    const int margin = (height_ - iconSize.height) / 2;
    form.hdc().drawImage({margin, margin}, *icon_);
    needRedraw_ = !form.Visible();
    Trace("DrawState Successful", std::string(20, '^'), needRedraw_);
}

void cEngingeTitlebar::drawCaption(Form& form) const
{
    form.font() =
        Font::inPoints(FontName.empty() ? form.font().face : FontName, FontSize * gPixelScale, FontBold);
    const Variant series = gEngine->GetGlobal(globals::seriesName);
    form.hdc().textOut(form.hdc().textStyle, {height_, (height_ - lineHeight(form.font())) / 2},
                       series.isEmpty() ? "Scolavin" : series.toText());
}

void cEngingeTitlebar::DrawButton(Button button) const
{
    if (!buttonsPicture_ || button == Button::None)
        return;
    const Rect area = buttonArea(button);
    const int column = button == Button::Close ? 1 : 0;
    const int row = static_cast<int>(button == hover_ ? hoverLook_ : Look::Normal);
    myHost_->hdc().copy(area.origin(), buttonsPicture_->hDib(),
                        Rect::at({column * area.width(), row * area.height()}, area.size()));
}

Rect cEngingeTitlebar::buttonArea(Button button) const
{
    return button == Button::Close ? closeArea_
                                   : closeArea_.translated({-closeArea_.width() - gapBetweenButtons, 0});
}

cEngingeTitlebar::Button cEngingeTitlebar::HitTestButton(Point point) const
{
    for (const Button button : {Button::Minimize, Button::Close}) {
        const Rect area = buttonArea(button);
        if (!area.empty() && Rect{area.left, area.top, area.right + 1, area.bottom + 1}.contains(point))
            return button;
    }
    return Button::None;
}

std::shared_ptr<cEngingeTitlebar> makeTitlebar(const XmlElement& titlebar, const EngineServices& engine,
                                               TitlebarReading reading)
{
    const auto read = [reading](auto& field, auto value) {
        if (reading == TitlebarReading::Strict)
            field = value();
        else
            skipOnError([&] { field = value(); });
    };
    const auto color = [&](std::string_view name, Color usual) {
        return titlebar.has(name) ? ParseColor(titlebar.requiredAttribute(name)) : usual;
    };

    auto bar = std::make_shared<cEngingeTitlebar>();
    read(bar->FontName, [&] { return titlebar.requiredAttribute("font"); });
    read(bar->FontSize, [&] { return titlebar.requiredInt16("size"); });
    read(bar->FontBold, [&] { return titlebar.requiredBoolean("bold"); });
    read(bar->ActiveTextColor, [&] { return color("activetextcolor", colors::white); });
    read(bar->InactiveTextColor, [&] { return color("inactivetextcolor", usualInactiveTextColor); });

    const XmlElement buttons = titlebar.child("buttons");
    std::string titleFile;
    std::string buttonsFile;
    int rightEdge = 0;
    read(titleFile, [&] { return engine.resolveMediaPath(titlebar.requiredAttribute("src")); });
    read(buttonsFile, [&] { return engine.resolveMediaPath(buttons.requiredAttribute("src")); });
    read(rightEdge, [&] { return buttons.requiredPixels("offset"); });
    bar->SetBitmaps(titleFile, buttonsFile, rightEdge);
    return bar;
}

} // namespace nelvox
