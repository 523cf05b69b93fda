#include "support/test_host.h"

#include "nelvox/core/trace.h"
#include "nelvox/platform/forms/application.h"
#include "nelvox/platform/system/code_page.h"
#include "nelvox/platform/system/desktop.h"
#include "nelvox/platform/system/settings.h"
#include "support/application.h"

#include <algorithm>
#include <cstdint>

namespace nelvox::test {

namespace {

constexpr Point formOrigin{100, 100};

std::shared_ptr<Form> makeMainForm()
{
    requireApplication();
    auto form = std::make_shared<Form>(std::string(host::mainForm));
    form->setScaleMode(Unit::Pixels);
    form->setPixelBounds(Rect::at(formOrigin, TestHost::stageSize));
    return form;
}

PictureBox& addBox(Canvas& container, std::string_view name, Size size)
{
    auto& box = container.add<PictureBox>(std::string(name));
    box.setScaleMode(Unit::Pixels);
    box.setBorderStyle(Border::None);
    box.setPixelBounds(Rect::at({}, size));
    return box;
}

std::shared_ptr<Form> makeTraceViewer(std::vector<std::string>& lines)
{
    auto viewer = std::make_shared<Form>("TraceViewer");
    viewer->setProperty(TraceViewerProperty, 1);
    viewer->setWindowProcedure([&lines](Form&, const WindowMessage& message) {
        if (message.uMsg != MessageId::CopyData)
            return 0;
        constexpr int prefixFields = 4;
        std::string_view line = message.data;
        for (int field = 0; field < prefixFields; ++field)
            line.remove_prefix(line.find(": ") + 2);
        lines.push_back(fromAnsi(line));
        return 0;
    });
    return viewer;
}

std::string bmpFile(ConstPixelView pixels)
{
    constexpr int infoSize = 40;
    constexpr int pixelOffset = 14 + infoSize;
    constexpr int onePlaneOf24Bits = 1 | 24 << 16;
    const auto [width, height] = pixels.size;
    const int rowSize = PixelBuffer::bytesPerRow(width);

    std::string file = "BM";
    for (const int field :
         {pixelOffset + rowSize * height, 0, pixelOffset, infoSize, width, height, onePlaneOf24Bits}) {
        for (int shift = 0; shift < 32; shift += 8)
            file += static_cast<char>(field >> shift);
    }
    file.resize(pixelOffset + rowSize * height);
    for (int y = 0; y < height; ++y)
        std::copy_n(pixels.row(y), width * bytesPerPixel, &file[pixelOffset + (height - 1 - y) * rowSize]);
    return file;
}

} // namespace

TestHost::TestHost()
    : form(makeMainForm()), stage(addBox(*form, host::stageBox, stageSize)),
      offscreen(addBox(*form, host::offscreenBox, stageSize)), display(stage, offscreen, title.path()),
      traceViewer_(makeTraceViewer(traceLines))
{
    for (const std::string_view name : {host::teachBox, host::hotWordBox, host::popupTextBox,
                                        host::optionMenuBox, host::filterMenuBox, host::objectivesBox})
        addBox(stage, name, {100, 100});
    offscreen.setAutoRedraw(true);
    stage.setAutoRedraw(true);
    stage.setVisible(true);
    form->Show();
    stage.SetFocus();
    DoEvents();

    setComponentFolder(title.path());
    setSettingsFolder(data.path("settings"));
    set(globals::dataDir, data.path());
    set(globals::lessonRoot, "lesson");
    set(globals::fullAppName, "Test Title");

    replaceMsgBox([this](const PlainMessage& message) {
        messages.push_back(message.text);
        lastMessage = message;
    });
    replaceShell([this](std::string_view target, ShellWait) { opened.emplace_back(target); });
    replaceBeep([this] { ++beeps; });
    setUnhandledErrorHandler(
        [this](const std::exception& error) { unhandledErrors.emplace_back(error.what()); });
    FindTracer();

    engine = std::make_shared<OrvaneInterface>();
}

TestHost::~TestHost()
{
    // No `Cleanup`, so that every test also shows that nothing leaks or dangles without one.
    display.onProxy = nullptr;
    display.zorderlist().clear();
    display.deferedShows().clear();
    registry.clear();
    engine.reset();

    setUnhandledErrorHandler({});
    replaceBeep({});
    replaceShell({});
    replaceMsgBox({});
    setSettingsFolder({});
}

void TestHost::start(std::string_view sections)
{
    writeFile("0a/ui/ui.layout", "<interface>" + std::string(sections) + "</interface>");
    startWithoutWritingLayout();
}

void TestHost::startWithoutWritingLayout()
{
    engine->RegisterCommands(registry, stage, display, display, offscreen);
}

bool TestHost::run(std::string_view verb, const Variant& values)
{
    const std::shared_ptr<CommandHandler> handler = registry.Item(verb);
    return handler->DoCommand(verb, values);
}

void TestHost::writePicture(std::string_view name, ConstPixelView pixels) const
{
    writeFile(name, bmpFile(pixels));
}

void TestHost::writePicture(std::string_view name, Size size, Color color,
                            std::initializer_list<Patch> patches) const
{
    PixelBuffer picture(size);
    fillPixels(picture.view(), color);
    for (const Patch& patch : patches)
        fillPixels(picture.view().part(patch.area), patch.color);
    writePicture(name, picture.view());
}

void TestHost::writeCells(std::string_view name, Size cell, std::initializer_list<Color> cellColors,
                          Strip direction) const
{
    const int count = static_cast<int>(cellColors.size());
    const Point step = direction == Strip::Across ? Point{cell.width, 0} : Point{0, cell.height};
    PixelBuffer picture(Size{cell.width + step.x * (count - 1), cell.height + step.y * (count - 1)});

    Rect area = Rect::at({}, cell);
    for (const Color color : cellColors) {
        fillPixels(picture.view().part(area), color);
        area = area.translated(step);
    }
    writePicture(name, picture.view());
}

bool TestHost::traced(std::string_view text) const
{
    return std::ranges::any_of(traceLines,
                               [text](const std::string& line) { return line.find(text) != line.npos; });
}

XmlElement element(std::string_view xml)
{
    XmlDocument document;
    document.loadXml(xml);
    if (const auto& problem = document.parseError())
        ADD_FAILURE() << problem->reason << " in " << xml;
    return document.documentElement();
}

Color colorAt(Surface& surface, Point point)
{
    if (!surface.hdc().bounds().contains(point))
        throw Error(ErrorCode::OutOfRange, std::to_string(point.x) + "," + std::to_string(point.y));
    return surface.hdc().pixels().colorAt(point);
}

Rect boundsOf(Surface& surface, Color color)
{
    const ConstPixelView pixels = surface.hdc().pixels();
    Rect found{pixels.size.width, pixels.size.height, 0, 0};
    for (int y = 0; y < pixels.size.height; ++y) {
        for (int x = 0; x < pixels.size.width; ++x) {
            if (pixels.colorAt({x, y}) == color)
                found = {std::min(found.left, x), std::min(found.top, y), std::max(found.right, x + 1),
                         y + 1};
        }
    }
    return found.empty() ? Rect{} : found;
}

} // namespace nelvox::test
