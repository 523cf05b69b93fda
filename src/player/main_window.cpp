#include "player/main_window.h"

#include "nelvox/platform/forms/application.h"
#include "nelvox/platform/graphics/picture_file.h"

namespace nelvox::player {

namespace {

constexpr Size iconSize{48, 48};

PictureBox& addBox(Canvas& container, std::string_view name)
{
    auto& box = container.add<PictureBox>(std::string(name));
    box.setScaleMode(Unit::Pixels);
    box.setAutoRedraw(true);
    return box;
}

} // namespace

MainWindow::MainWindow(Size stageSize) : form_(std::make_shared<Form>(std::string(host::mainForm)))
{
    const Rect stageBounds = Rect::at({}, stageSize);
    form_->setScaleMode(Unit::Pixels);
    form_->setAutoRedraw(true);
    form_->setKeyPreview(true);
    form_->setPixelBounds(stageBounds);

    addBox(*form_, host::offscreenBox).setPixelBounds(stageBounds);
    PictureBox& stage = addBox(*form_, host::stageBox);
    stage.setPixelBounds(stageBounds);
    stage.setBackColor(colors::white);
    stage.setVisible(true);
    for (const auto name : {host::teachBox, host::popupTextBox, host::hotWordBox, host::optionMenuBox,
                            host::filterMenuBox, host::objectivesBox})
        addBox(stage, name);
}

void MainWindow::show(EngineServices& engine)
{
    dress(engine);
    place(engine);
    form_->Show();
    stage().SetFocus();
}

void MainWindow::dress(const EngineServices& engine)
{
    form_->setCaption(engine.GetGlobal(globals::fullAppName).toText());

    const std::string root = engine.GetGlobal(globals::lessonRoot).toText();
    skipOnError([&] {
        const std::string file =
            engine.resolveMediaPath("UI\\" + upperCase(firstCharacters(root, 3)) + ".ico");
        if (const auto icon = loadIcon(file, iconSize))
            form_->setIcon({*icon});
    });

    // Without the engine's bar, the desktop's frame is the way to move the window, if there is room for one.
    if (!engine.UsingTitlebar() && screenSize().width > stage().clientSize().width)
        form_->setBorderStyle(Border::Single);
}

void MainWindow::place(EngineServices& engine)
{
    const Size screen = screenSize();
    const Size window = form_->pixelBounds().size();
    // This place stands if the stored one is damaged.
    form_->moveToPixel({(screen.width - window.width) / 2, (screen.height - window.height) / 2});
    skipOnError([&] { engine.CenterForm(*form_); });
}

bool MainWindow::closeMenus()
{
    bool anyOpen = false;
    for (const auto name :
         {host::hotWordBox, host::optionMenuBox, host::filterMenuBox, host::objectivesBox}) {
        anyOpen = anyOpen || box(name).Visible();
        box(name).setVisible(false);
    }
    return anyOpen;
}

} // namespace nelvox::player
