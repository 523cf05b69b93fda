#include "in_process.h"

#include "nelvox/engine/screen_builder.h"
#include "support/test_host.h"

#include <filesystem>
#include <utility>

// An input is one section of the layout. Its widgets are built for a test owner on an engine that runs the
// sample, drawn on a persistent picture box as a screen draws them, and cleaned up.

namespace nelvox::fuzz {
namespace {

struct SampleEngine {
    SampleEngine()
    {
        const std::filesystem::path sample = SAMPLE_TITLE;
        std::filesystem::copy(sample, host.title.path(), std::filesystem::copy_options::recursive);
        host.startWithoutWritingLayout();
        filter.document = std::make_shared<XmlDocument>();
        filter.document->load((sample / "files.lvl").string());
        host.set(globals::filterLevel, 1);

        // Frames compose and shape a picture of all of their canvas, so a small one keeps them quick.
        canvas.setScaleMode(Unit::Pixels);
        canvas.setBorderStyle(Border::None);
        canvas.setAutoRedraw(true);
        canvas.setPixelBounds({0, 0, 320, 240});
    }

    test::TestHost host;
    LessonFilter filter{host.display};
    PictureBox& canvas = host.form->add<PictureBox>("Canvas");
};

} // namespace
} // namespace nelvox::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace nelvox;
    using namespace nelvox::fuzz;
    requireFonts();
    // It goes before the application does.
    thread_local SampleEngine engine;

    XmlDocument document;
    if (!document.loadXml(asText(data, size)))
        return 0;

    test::TestOwner owner(engine.host);
    ScreenBuilder(*engine.host.engine, engine.filter, owner, owner.zlist(), owner.hotkeys())
        .build(document.documentElement());
    // As a screen draws them: frames need a window to draw on.
    owner.zlist().drawVisible(engine.canvas);
    // The pointer passes over them, and leaves. A click could open a modal window, which would wait for ever.
    for (const auto& [x, y] : {std::pair{20.0F, 20.0F}, {160.0F, 120.0F}, {300.0F, 220.0F}, {-1.0F, -1.0F}}) {
        const MouseEvent move{.X = x, .Y = y};
        owner.zlist().forEach([&](UIObject& widget) { skipOnError([&] { widget.MouseMove(move); }); });
    }
    owner.zlist().Cleanup();
    return 0;
}
