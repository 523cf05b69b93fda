#pragma once

#include "nelvox/engine/orvane_interface.h"
#include "nelvox/platform/forms/message_box.h"
#include "support/recording_display.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace nelvox::test {

/// A real engine on a real main form, with a title folder of its own. A test writes the title's files,
/// calls `start` with the layout, and looks at what the host was asked and shown:
///
///     writeCells("go.bmp", {40, 20}, {red, green, blue, grey}, Strip::Down);
///     start(R"(<splash><button id="Go" src="go.bmp" x="10" y="10" command="[Go]"/></splash>)");
///     run("showsplash");
///     display.Draw();
///     EXPECT_EQ(colorAt(stage, {10, 10}), red);
class TestHost {
public:
    static constexpr Size stageSize{800, 600};

    TestHost();
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;
    ~TestHost();

    /// Writes a layout of these sections (what goes inside `<interface>`), and starts the engine.
    void start(std::string_view sections = {});
    /// Starts the engine on the title folder as it is.
    void startWithoutWritingLayout();

    /// Gives a verb straight to its registered handler, as a host does: a failure reaches the test.
    bool run(std::string_view verb, const Variant& values = "");
    void set(std::string_view global, Variant value) { display.SetGlobal(global, std::move(value)); }
    [[nodiscard]] std::string globalText(std::string_view name) const
    {
        return display.GetGlobal(name).toText();
    }

    /// These write a file of the title. The pictures are BMP files, whatever their names end in.
    void writeFile(std::string_view name, std::string_view bytes) const { title.write(name, bytes); }
    void writePicture(std::string_view name, ConstPixelView pixels) const;
    /// A part of a picture in a colour of its own, such as a key colour.
    struct Patch {
        Rect area;
        Color color = colors::magenta;
    };
    void writePicture(std::string_view name, Size size, Color color,
                      std::initializer_list<Patch> patches = {}) const;
    /// A strip of cells of one colour each, such as the states of a button.
    enum class Strip { Across, Down };
    void writeCells(std::string_view name, Size cell, std::initializer_list<Color> cellColors,
                    Strip direction = Strip::Across) const;

    /// One of the boxes that `nelvox::host` names.
    [[nodiscard]] PictureBox& box(std::string_view name) const { return form->control<PictureBox>(name); }
    /// Whether a trace line holds the text. The values of a line are each followed by a tab.
    [[nodiscard]] bool traced(std::string_view text) const;

    /// The component's folder. "LessonRoot" is "lesson", "FullAppName" is "Test Title", and "$QTX" is
    /// "lessonC.QTX" in this folder.
    TempFolder title;
    /// "DataDir", and where the per-user settings go.
    TempFolder data;

    /// Shown, and in pixels, as all its boxes are. The stage fills it, is persistent and has the focus; the
    /// six named boxes lie hidden inside the stage.
    std::shared_ptr<Form> form;
    PictureBox& stage;
    PictureBox& offscreen;

    RecordingDisplay display;
    CommandRegistry registry;
    std::shared_ptr<OrvaneInterface> engine;

    /// The plain message boxes, which return at once: their texts, and the last one whole.
    std::vector<std::string> messages;
    PlainMessage lastMessage;
    /// Trace lines, without the prefix of component, thread and time.
    std::vector<std::string> traceLines;
    /// The targets that the shell was asked to open.
    std::vector<std::string> opened;
    int beeps = 0;
    /// Failures that left an event receiver. The fixture fails a test that leaves any here.
    std::vector<std::string> unhandledErrors;

private:
    std::shared_ptr<Form> traceViewer_;
};

/// The fixture: `class Quiz : public HostedTest {};`
class HostedTest : public testing::Test, public TestHost {
protected:
    ~HostedTest() override { EXPECT_EQ(unhandledErrors, std::vector<std::string>{}); }
};

/// A container for testing a widget without a screen. It is as large as the stage, and draws there.
class TestOwner : public WidgetOwner {
public:
    explicit TestOwner(const TestHost& host) : stage_(host.stage) { WidgetOwner::setLibmgr(*host.engine); }

    [[nodiscard]] std::optional<int> layoutWidth() const override { return TestHost::stageSize.width; }
    [[nodiscard]] std::optional<int> layoutHeight() const override { return TestHost::stageSize.height; }
    [[nodiscard]] WeakRef<Canvas> Host() const override { return stage_; }

private:
    WeakRef<Canvas> stage_;
};

/// The root of a scrap of XML, for a widget's `initialize`.
[[nodiscard]] XmlElement element(std::string_view xml);

/// Colours for test pictures.
inline constexpr Color red = rgb(255, 0, 0);
inline constexpr Color green = rgb(0, 255, 0);
inline constexpr Color blue = rgb(0, 0, 255);
inline constexpr Color yellow = rgb(255, 255, 0);
inline constexpr Color grey = rgb(128, 128, 128);

/// Raises `OutOfRange` for a point outside the surface.
[[nodiscard]] Color colorAt(Surface& surface, Point point);
/// The smallest rectangle around the pixels of that colour; empty if there are none.
[[nodiscard]] Rect boundsOf(Surface& surface, Color color);

} // namespace nelvox::test
