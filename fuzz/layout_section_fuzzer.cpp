#include "in_process.h"

#include "nelvox/engine/screen_builder.h"
#include "nelvox/imaging/layout_image.h"
#include "nelvox/platform/automation/conversions.h"
#include "nelvox/widgets/image_button.h"
#include "support/test_host.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

// An input is one section of the layout. Its widgets are built for a test owner on an engine that runs the
// sample, drawn on a persistent picture box as a screen draws them, and cleaned up.
//
// What was built must be what the section says: the background first if it names one, then a widget for each
// element of a widget's tag, in their order, each under its "id" (an option menu needs one), less those whose
// id an earlier one holds in any letter case; and an image or a button stands where its "x" and "y" put it on
// the stage, when they are plain numbers, which no position exceeds.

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

/// A widget that the section asks for, and where it says that the widget stands.
struct Expected {
    /// None for the background.
    std::optional<std::string> id;
    /// An option menu is kept under its id, but does not hold it itself.
    bool holdsId = true;
    std::optional<Point> place;
};

/// A plain number of pixels, such as "-12", held within the largest position; nothing for anything else.
std::optional<int> plainPixels(const std::optional<std::string>& text)
{
    const auto number = plainDecimal(text, 9);
    return number ? std::optional(std::clamp(*number, -maxPixels, maxPixels)) : std::nullopt;
}

/// Nothing for a section with chapter buttons, whose number depends on the title.
std::optional<std::vector<Expected>> expectedOf(const XmlElement& section)
{
    static const std::set<std::string, std::less<>> widgets{
        "smoothtext", "button", "image", "roundrect", "multistate", "frame", "hyperlink", "optionmenu"};
    std::vector<Expected> expected;
    if (section.has("bkg"))
        expected.push_back({});
    std::set<std::string, std::less<>> taken;
    for (const XmlElement& element : section.children()) {
        const std::string_view tag = element.tagName();
        if (tag == "chapterbuttons")
            return std::nullopt;
        const auto id = element.attribute("id");
        if (!widgets.contains(tag) || (tag == "optionmenu" && !id))
            continue;
        if (!taken.insert(lowerCase(id.value_or(""))).second)
            continue;

        Expected widget{.id = id.value_or(""), .holdsId = tag != "optionmenu"};
        // An image that lacks one stands at 0; a button without both stands nowhere yet.
        const auto x = element.attribute("x");
        const auto y = element.attribute("y");
        const bool absentIsZero = tag == "image";
        const auto coordinate = [&](const std::optional<std::string>& text) {
            return !text && absentIsZero ? std::optional(0) : plainPixels(text);
        };
        if ((tag == "image" || tag == "button") && coordinate(x) && coordinate(y))
            widget.place = Point{*coordinate(x), *coordinate(y)};
        expected.push_back(std::move(widget));
    }
    return expected;
}

/// Where the widget stands, if it is one that says so.
std::optional<Point> placeOf(const UIObject& widget)
{
    if (const auto* image = dynamic_cast<const cImage*>(&widget))
        return Point{image->X, image->Y};
    if (const auto* button = dynamic_cast<const UIButtonV2*>(&widget))
        return skipOnError([&] { return Point{button->Left(), button->Top()}; });
    return std::nullopt;
}

void checkBuilt(const WidgetList& built, const XmlElement& section, std::string_view input)
{
    const auto expected = expectedOf(section);
    if (!expected)
        return;
    if (built.Count() != static_cast<int>(expected->size()))
        fail("A section built into another number of widgets than it holds", input);
    auto wanted = expected->begin();
    for (const auto& widget : built) {
        const bool keyed = wanted->id && built.find(*wanted->id) == &widget;
        if (keyed != wanted->id.has_value() || (wanted->holdsId && widget->ID() != wanted->id.value_or("")))
            fail("A widget built under another id, or in another order, than the section gives", input);
        if (const auto place = placeOf(*widget); place && wanted->place && *place != *wanted->place)
            fail("A widget that stands elsewhere on the stage than the section puts it", input);
        ++wanted;
    }
}

/// What the test host writes down, the trace among it, grows with every input; the leak check would take
/// that for a leak after each one.
void forgetRecords(test::TestHost& host)
{
    host.traceLines.clear();
    host.messages.clear();
    host.opened.clear();
    host.unhandledErrors.clear();
    test::RecordingDisplay& display = host.display;
    display.proxied.clear();
    display.commandStack.clear();
    display.reportedErrors.clear();
    display.authorNotes.clear();
    display.bookmarks.clear();
    display.cursors.clear();
    display.unhooked.clear();
}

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
    checkBuilt(owner.zlist(), document.documentElement(), asText(data, size));
    // As a screen draws them: frames need a window to draw on.
    owner.zlist().drawVisible(engine.canvas);
    // The pointer passes over them, and leaves. A click could open a modal window, which would wait for ever.
    for (const auto& [x, y] : {std::pair{20.0F, 20.0F}, {160.0F, 120.0F}, {300.0F, 220.0F}, {-1.0F, -1.0F}}) {
        const MouseEvent move{.X = x, .Y = y};
        owner.zlist().forEach([&](UIObject& widget) { skipOnError([&] { widget.MouseMove(move); }); });
    }
    owner.zlist().Cleanup();
    forgetRecords(engine.host);
    return 0;
}
