#include "journeys/sample_journey.h"
#include "support/sample_copy.h"

#include "nelvox/platform/graphics/text_layout.h"
#include "nelvox/platform/system/files.h"
#include "nelvox/screens/stage_screen.h"
#include "nelvox/teachbox/teach_box.h"
#include "nelvox/widgets/chapter_button.h"
#include "nelvox/widgets/image_button.h"
#include "nelvox/widgets/layout_text.h"

namespace nelvox::test {
namespace {

/// Names of 60 letters, as a German or French title has them.
constexpr std::string_view longChapter = "Herz-Lungen-Wiederbelebung und Defibrillator bei Erwachsenen";
constexpr std::string_view longTopic = "Moving and copying files between folders, drives and servers";

void replaceIn(const SampleCopy& copy, const std::string& name, std::string_view from, std::string_view to)
{
    std::string text = readFile(copy.path(name));
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << name;
    copy.write(name, text.replace(at, from.size(), to));
}

/// Around the pixels of exactly that colour inside `within`; empty if there are none.
Rect inkOf(const PixelBuffer& seen, Color color, const Rect& within)
{
    Rect ink;
    const Rect area = within.intersected(seen.view().bounds());
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (seen.view().colorAt({x, y}) == color)
                ink = ink.united(Rect::at({x, y}, {1, 1}));
        }
    }
    return ink;
}

std::vector<int> locationOf(const XmlElement& element)
{
    std::vector<int> fields;
    for (const std::string& field : split(element.requiredAttribute("location"), ","))
        fields.push_back(std::stoi(field));
    return fields;
}

Color colorOf(const XmlElement& element)
{
    return ParseColor(element.requiredAttribute("color"));
}

/// The sample with its second chapter and one of its topics renamed, and that chapter twelve minutes long.
class LongNames : public SampleJourney {
protected:
    LongNames()
    {
        replaceIn(copy, "title.xml", foldersChapter, longChapter);
        replaceIn(copy, "title.xml", "[ShowObjectives]6", "[ShowObjectives]12");
        renameTopic("Moving and copying", longTopic);
        renameTopic("The folder tree", longChapter);
        title.emplace(copy.path(), player::PlayerOptions{"Ann", data.path(), {}});
        title->click("Start");
    }

    void renameTopic(const std::string& from, std::string_view to)
    {
        const std::string name(to);
        replaceIn(copy, "title.xml", "objective=\"" + from + '"', "objective=\"" + name + '"');
        replaceIn(copy, "files.lvl", "title=\"" + from + '"', "title=\"" + name + '"');
        for (const std::string text : {"1b/lessonM.QTX", "1b/lessonC.QTX"})
            replaceIn(copy, text, "<U>" + from + "<\\U>", "<U>" + name + "<\\U>");
    }

    XmlElement layout(std::string_view xPath) { return title->player().engine().GetLayoutMeta(xPath); }

    PixelBuffer stage() { return screenshot(title->box(host::stageBox)); }

    /// The title of the teach box, or a text of the screen on the stage.
    std::shared_ptr<UITextV2> text(std::string_view id)
    {
        if (id == "Topic")
            return gTeachbox->zlist().itemAs<UITextV2>(id);
        for (const auto& item : title->player().display().zorderlist()) {
            if (const auto* screen = dynamic_cast<const StageScreen*>(item.get()))
                return screen->zlist().itemAs<UITextV2>(id);
        }
        throw std::logic_error("there is no text " + std::string(id));
    }

    /// How many lines a text took at its last draw.
    int linesOf(std::string_view id, const XmlElement& element)
    {
        const Font font = Font::inPoints(element.requiredAttribute("font"), element.requiredPixels("size"),
                                         element.boolean("bold").value_or(false));
        return roundToInteger(text(id)->height() / double(measureText(font, "Hy", {}).height()));
    }

    SampleCopy copy;
};

TEST_F(LongNames, AChapterButtonShowsTheWholeNameInsideItsPicture)
{
    const auto button = std::dynamic_pointer_cast<UIChapterButton>(title->find(longChapter));
    ASSERT_TRUE(button);
    const XmlElement style = layout("//mainmenu/chapterbuttons");
    const int pictureWidth = title->player().engine().LoadMedia(style.requiredAttribute("src"))->size().width;
    const Rect row = Rect::at({0, button->Top()}, {800, button->height()});
    const Rect ink = inkOf(stage(), colorOf(style), row);

    EXPECT_LT(ink.right, button->Left() + pictureWidth) << "the name runs under the drop button";
    EXPECT_GT(ink.height(), button->height() / 2) << "the name is on one line, or cut";
}

TEST_F(LongNames, TheTeachBoxTitleTakesTwoLinesInItsBand)
{
    openTopic(longChapter, longTopic);
    const XmlElement section = layout("//teachbox");
    const XmlElement topic = section.selectSingleNode("smoothtext[@id='Topic']");
    EXPECT_EQ(linesOf("Topic", topic), 2);
    const int top = locationOf(topic)[1];
    const int height = text("Topic")->height();
    EXPECT_LE(top + height, section.requiredPixels("titlebarheight")) << "the title leaves its band";

    // The buttons of the band start right of the title's place.
    const int placeEnd = locationOf(topic)[0] + locationOf(topic)[2];
    const int buttons = std::dynamic_pointer_cast<UIButtonV2>(title->find("ToggleText"))->Left();
    const PixelBuffer box = screenshot(title->box(host::teachBox));
    EXPECT_TRUE(inkOf(box, colorOf(topic), {placeEnd, 0, buttons, 44}).empty())
        << "the title runs past its place";
}

TEST_F(LongNames, AChapterTitleStaysLeftOfTheEmblemAndTwoDigitMinutesKeepTheirGap)
{
    title->click(longChapter);
    const XmlElement screen = layout("//chapterobjectives");
    const XmlElement heading = screen.selectSingleNode("smoothtext[@id='Title']");
    EXPECT_EQ(linesOf("Title", heading), 2);
    const PixelBuffer seen = stage();
    const int emblem = screen.selectSingleNode("multistate[@id='Emblem']").requiredPixels("x");
    for (const Rect& beside : {Rect{emblem - 4, 60, emblem, 150}, Rect{emblem + 200, 60, 800, 150}})
        EXPECT_TRUE(inkOf(seen, colorOf(heading), beside).empty()) << "the title runs behind the emblem";

    // A topic of the first column wraps before the second.
    const XmlElement rows = screen.selectSingleNode("objectivepoints");
    const int second = rows.requiredPixels("overflowx");
    const Rect between{second - 12, rows.requiredPixels("y"), second, 540};
    EXPECT_TRUE(inkOf(seen, colorOf(rows), between).empty()) << "a topic runs into the second column";

    const XmlElement label = screen.selectSingleNode("smoothtext[@id='MinutesLabel']");
    const int labelLeft = locationOf(label)[0];
    const int labelTop = locationOf(label)[1];
    const Rect gap{labelLeft - 3, labelTop, labelLeft, labelTop + 22};
    EXPECT_FALSE(
        inkOf(seen, colorOf(label), Rect{labelLeft - 20, labelTop, labelLeft, labelTop + 22}).empty());
    EXPECT_TRUE(inkOf(seen, colorOf(label), gap).empty()) << "the minutes run into their label";
}

TEST_F(LongNames, OptionMenuRowsHoldLabelsOfThirtyLetters)
{
    // The longest shortcut that the sample shows, and a label of 30 letters.
    constexpr std::string_view shortcut = "Ctrl+H";
    constexpr std::string_view label = "Weniger Einzelheiten anzeigen.";
    constexpr int gap = 8;
    for (const std::string_view xPath :
         {"//teachbox/optionmenu[@id='Default']", "//teachbox/optionmenu[@id='TopicMode']",
          "//mainmenu/optionmenu[@id='FilterLevel']"}) {
        const XmlElement menu = layout(xPath);
        const Font font = Font::inPoints(menu.requiredAttribute("font"), menu.requiredPixels("size"), false);
        const auto width = [&](std::string_view text) { return measureText(font, text, {}).width(); };
        const bool hasShortcuts = static_cast<bool>(menu.selectSingleNode("optionitem[@shortcut]"));
        const int labelEnd =
            hasShortcuts ? menu.requiredPixels("shortcutleft") : menu.requiredPixels("itemwidth");
        EXPECT_LE(menu.requiredPixels("itemtextleft") + width(label) + gap, labelEnd) << xPath;
        if (hasShortcuts) {
            EXPECT_LE(menu.requiredPixels("shortcutleft") + width(shortcut) + gap,
                      menu.requiredPixels("itemwidth"))
                << xPath;
        }
    }
}

} // namespace
} // namespace nelvox::test
