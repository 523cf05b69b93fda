#include "nelvox/teachbox/popup_text.h"
#include "support/failure.h"
#include "support/input.h"
#include "support/screenshot.h"
#include "teachbox/teach_box_fixture.h"

namespace nelvox::test {
namespace {

class HotWord : public TeachBoxTest {
protected:
    /// The page "<TERMS>" has a hot word on each of its two lines.
    [[nodiscard]] static Point onWord(int line) { return {12, heightFor(line) - bottomHeight + 2}; }

    PictureBox& frame = box(host::hotWordBox);
};

TEST_F(HotWord, ShowsTheHandForAsLongAsThePointerIsOnOne)
{
    show("0,0,0,0,<TERMS>");
    const std::pair<Point, Cursor> path[] = {
        {onWord(0), Cursor::Custom},   {onWord(1), Cursor::Custom}, {{9, topHeight}, Cursor::Default},
        {onButton(3), Cursor::Custom}, {onWord(0), Cursor::Custom},
    };
    for (const auto& [point, cursor] : path) {
        moveMouse(control, point);
        EXPECT_EQ(control.MousePointer(), cursor) << point.x << ',' << point.y;
    }
}

TEST_F(HotWord, TheHandAndTheWordsGoWithTheirPage)
{
    show("0,0,0,0,<TERMS>");
    for (const Point point : {onWord(0), onButton(3)}) {
        moveMouse(control, point);
        show("0,0,0,0,<TWO>");
        EXPECT_EQ(control.MousePointer(), Cursor::Default);
    }

    click(control, onWord(0));
    EXPECT_FALSE(frame.Visible());
}

TEST_F(HotWord, OpensItsDefinitionOnTheSideThatHasMoreRoom)
{
    display.definitions = {{"Disk", "Holds files"}, {"File", "A definition that needs several lines here"}};
    const int wordBottom = heightFor(1) - bottomHeight;

    show("100," + std::to_string(299 - wordBottom) + ",0,0,<TERMS>");
    click(control, onWord(0));
    EXPECT_EQ(globalText("HWTerm") + ": " + globalText("HWDefinition"), "Disk: Holds files");
    EXPECT_TRUE(frame.Visible() && frame.hasFocus());
    const Rect below = frame.pixelBounds();
    EXPECT_EQ(below.origin(), (Point{149, 339}));
    EXPECT_EQ(below.width(), 101);

    click(control, onWord(1));
    EXPECT_EQ(globalText("HWTerm"), "File");
    EXPECT_EQ(frame.pixelBounds().bottom, 299 - 40);
    EXPECT_GT(frame.pixelBounds().height(), below.height());
}

TEST_F(HotWord, TheDefinitionClosesAtAClickEscapeOrInputToTheBox)
{
    show("0,0,0,0,<TERMS>");
    const std::function<void()> closers[] = {
        [&] { click(frame, {5, 5}); },      [&] { pressKey(frame, keys::escape); },
        [&] { click(control, {190, 40}); }, [&] { teachBox->KeyDown({'Z'}); },
        [&] { teachBox->Cleanup(); },
    };
    for (const auto& close : closers) {
        click(control, onWord(0));
        pressKey(frame, keys::space);
        EXPECT_TRUE(frame.Visible());
        close();
        EXPECT_FALSE(frame.Visible());
    }
}

TEST_F(HotWord, OpensNothingOnACollapsedBoxOrWithoutADefinitionText)
{
    edit("HotDef", "Other");
    show("0,0,0,0,<TERMS>");

    run("toggletext");
    click(control, onWord(0));
    EXPECT_EQ(globalText("HWTerm"), "");

    run("toggletext");
    click(control, onWord(0));
    EXPECT_EQ(globalText("HWTerm"), "Disk");
    EXPECT_FALSE(frame.Visible());
}

class PopupText : public TeachBoxTest {
protected:
    PopupText()
    {
        start(layout);
        popup.initialize(*engine);
    }

    void showText(std::string_view params)
    {
        popup.SetParams(SplitToCollection(params));
        popup.Show();
    }

    const Font font = Font::inPoints("Liberation Sans", 10, false);
    PictureBox& panel = box(host::popupTextBox);
    UIPopupTextV2 popup;
};

TEST_F(PopupText, IsAsLargeAsItsWrappedTextAndMovesIntoTheStage)
{
    panel.setContainer(*form);
    popup.Show();
    EXPECT_FALSE(panel.Visible());

    showText("10,20,200,500,<R&D");
    EXPECT_EQ(panel.Container().get(), &stage);
    EXPECT_EQ(panel.pixelBounds(), Rect::at({10, 20}, {textWidth(font, "<R&D") + 8, lineHeight(font) + 8}));
    EXPECT_EQ(shownColor(panel, {1, 1}), blue);

    showText("10,20," + std::to_string(textWidth(font, "one two")) + ",1,one two");
    EXPECT_EQ(panel.pixelBounds().height(), 2 * lineHeight(font) + 8);
}

TEST_F(PopupText, StaysWhereItIsWhileItShowsTheSameText)
{
    showText("10,20,200,0,Hint");
    showText("50,20,200,0,Hint");
    EXPECT_EQ(panel.pixelBounds().left, 10);

    popup.Hide();
    popup.Show();
    EXPECT_EQ(panel.pixelBounds().left, 50);
}

TEST_F(PopupText, LooksAKeyUpThroughTheTeachBox)
{
    EXPECT_EQ(failureOf([&] { showText("0,0,200,0,<ONE>"); }), ErrorCode::ObjectNotSet);

    engine->CreateObject("teachbox");
    showText("0,0,200,0,<ONE>");
    EXPECT_EQ(popup.Text, "One line");
}

} // namespace
} // namespace nelvox::test
