#include "nelvox/teachbox/lesson_text.h"
#include "nelvox/teachbox/page_composer.h"
#include "nelvox/teachbox/page_markup.h"
#include "support/application.h"
#include "support/failure.h"
#include "support/sketch.h"
#include "support/test_host.h"
#include "teachbox/block.h"

#include <gmock/gmock.h>

namespace nelvox::test {
namespace {

using testing::ElementsAre;
using Texts = std::vector<std::string>;

TEST(LessonText, ARecordRunsFromItsKeyToTheNextTagThatIsNoMarkupWhichIsNamedInsideALine)
{
    const std::string markup =
        R"(<U>T<\U> <u>t<\u> <HOT>a<\HOT><hot> <\hot> <NOTE>b<\NOTE> <note>b<\Note> <Image id=x> \<b> <> <NO> <no>)";
    const struct {
        std::string file, body, tagInsideALine;
    } cases[] = {
        {"before\r\n<A>\r\none\r\ntwo\r\n\r\n<B>\r\nthree", "one\r\ntwo", ""},
        {"<B>\r\nthree\r\n<a>\r\nlast\n", "last\n", ""},
        {"<A>\r\n" + markup + "\r\n<B>\r\n", markup, ""},
        {"<A>\r\nplain\r\n  <B>  \r\n", "plain\r\n  ", ""},
        {"<A>\r\nplain<b>bold", "plain", "<b>"},
        {"<A>\r\nplain</NOTE>", "plain", "</NOTE>"},
        {"<A>\r\n1 < 2 <HOT>x<\\HOT>\r\n<B>", "1 < 2 <HOT>x<\\HOT>", ""},
        {"<A>\r\n1 < 2 and 3 > 2\r\n", "1 ", "< 2 and 3 >"},
        {"<A>\r\na <x\r\ny> b", "a ", "<x\r\ny>"},
        {"<A>\r\nplain\r\n<B> plain", "plain", "<B>"},
        {"<A>\r\n1 < 2", "1 < 2", ""},
        {"<A>ééabc", "abc", ""},
        {"<A>\r\n<B>\r\nthree", "", ""},
        {"<A>", "", ""},
        {"<B>\r\nthree <C>", "", ""},
    };
    for (const auto& [file, body, tag] : cases) {
        EXPECT_EQ(lessonRecord(file, "<A>"), body) << file;
        EXPECT_EQ(tagInsideALine(file, "<A>"), tag) << file;
    }
}

TEST(LessonText, ATitleLineIsCutOffAndComparedWithTheTopic)
{
    const struct {
        std::string record, topic, title, body;
        bool differs;
    } cases[] = {
        {"<U>Files<\\U>\r\n\r\nText", "Files", "Files", "Text", false},
        {"<U>a \\< b<\\U>\r\nText", "Files", "a < b", "Text", true},
        {"<u>Files<\\u>\r\nText", "Files", "Files", "Text", false},
        {"<u>Files<\\U>\r\nText", "Files.", "Files", "Text", true},
        {"<U><<u>U>s<\\U>\r\nText", "<U>s", "s", "Text", false},
        {"\r\nText", "Files", "Files", "Text", false},
        {"\r\nText", "", "", "\r\nText", false},
    };
    for (const auto& expected : cases) {
        const PageText text(expected.record, expected.topic);
        EXPECT_EQ(std::tie(text.title, text.body, text.titleDiffers),
                  std::tie(expected.title, expected.body, expected.differs));
    }
}

TEST(PageMarkup, EscapesAndUnclosedTagsAreText)
{
    const std::pair<std::string_view, Texts> cases[] = {
        {R"(a\<hot>b)", {"a", "<hot>b"}},       {R"(a\\<b)", {"a\\", "<b"}},
        {"<U>a</hot>1 < 2", {"a", "1 < 2"}},    {R"(<hot>a<\HOT>… b)", {"a", "… ", "b"}},
        {R"(<hot>a<\hot>'s b)", {"a", "'s b"}}, {"a\r\nb\nc", {"a", "b", "c"}},
    };
    for (const auto& [body, expected] : cases) {
        Texts runs;
        for (const MarkupItem& item : parseMarkup(body)) {
            if (item.kind == MarkupItem::Kind::Run || item.kind == MarkupItem::Kind::Glue)
                runs.emplace_back(item.text);
        }
        EXPECT_EQ(runs, expected) << body;
    }
}

TEST(PageMarkup, AnImageTagIsAppliedUpToItsFirstBadAttribute)
{
    const std::pair<std::string_view, Point> cases[] = {
        {"<image  ID=PIC alt top=40.5 Left=12>", {12, 40}},
        {"<image id=pic top=40 left=x top=50>", {1, 40}},
        {"<image id=pic left=99999>", {1, 2}},
        {"<image id=pic top = 40>", {1, 2}},
        {"<image top=40 id=pic left=12>", {1, 2}},
        {"<image id=other top=40>", {1, 2}},
        {"<image>", {1, 2}},
    };
    for (const auto& [tag, origin] : cases) {
        const auto picture = std::make_shared<Block>("pic", Rect{1, 2, 11, 12});
        InlineMediaList media;
        media.Add(picture, "pic");
        skipOnError([&, tag = tag] { ApplyImageTag(tag, media); });
        EXPECT_EQ(picture->area.origin(), origin) << tag;
    }
}

/// Lines of twenty characters in a fixed-pitch font. Hot text tells where it was put.
class TextFlow : public testing::Test {
protected:
    static constexpr int margin = 10;
    static constexpr int top = 20;
    static constexpr Color noteRed = rgb(224, 0, 0);

    TextFlow()
    {
        requireApplication();
        layout.fontSpec = {"Liberation Mono", 15, true};
        const Font font = Font::inPoints("Liberation Mono", 15, true);
        cell = {textWidth(font, "X"), lineHeight(font)};
        layout.boxWidth = 2 * margin + 20 * cell.width;
        layout.textLeft = layout.textRight = margin;
        layout.topHeight = top;
        layout.textColor = green;
        layout.hotTextColor = blue;
    }

    RunningText set(std::string_view text)
    {
        page.Create(layout.boxWidth, 300);
        page.Clear(colors::white);
        return DisplayText(text, page, layout, media);
    }

    std::vector<Point> hotOrigins(std::string_view text)
    {
        std::vector<Point> origins;
        for (const HotPiece& piece : set(text).hotPieces)
            origins.push_back(piece.area.origin());
        return origins;
    }

    Block& addPicture(const std::string& id, const Rect& area)
    {
        const auto picture = std::make_shared<Block>(id, area);
        media.Add(picture, id);
        return *picture;
    }

    [[nodiscard]] Point at(int column, int line) const
    {
        return {margin + column * cell.width, top + line * cell.height};
    }
    [[nodiscard]] Rect cells(int column, int line, int count) const
    {
        return Rect::at(at(column, line), {count * cell.width, cell.height});
    }
    [[nodiscard]] bool inkLiesIn(Color color, const Rect& area)
    {
        const Rect ink = boundsOf(page, color);
        return !ink.empty() && ink.intersected(area) == ink;
    }

    TeachBoxLayout layout;
    InlineMediaList media;
    cDIBSection page;
    Size cell;
};

TEST_F(TextFlow, EndsUnderItsLastLineOfText)
{
    const std::pair<std::string_view, int> cases[] = {
        {"", 1},
        {"<U>", 0},
        {"<U>exactly twenty chars", 1},
        {"<U>one\r\n", 1},
        {"<U>one\r\n\r\nthree", 3},
        {R"(a <note>note<\note>)", 1},
        {"a <note>note</NOTE> b", 2},
        {R"(<hot>exactly twenty chars<\hot>, )", 1},
        {R"(<hot>exactly twenty chars<\hot>'s)", 2},
    };
    for (const auto& [text, lines] : cases)
        EXPECT_EQ(set(text).bottom, at(0, lines).y) << text;
}

TEST_F(TextFlow, AWordWiderThanTheLineIsBrokenAtTheEdgeAndGoesOnOnTheNextLine)
{
    const std::string word(45, 'w');
    for (const std::string markup : {"", "<U>"}) {
        EXPECT_EQ(set(markup + "a " + word + " b").bottom, at(0, 4).y) << markup;
        const Rect ink = boundsOf(page, green);
        EXPECT_LE(ink.right, at(20, 0).x) << markup;
        EXPECT_GT(ink.right, at(19, 0).x) << markup;
        EXPECT_GT(ink.bottom, at(0, 3).y) << markup;
    }

    // A word that starts part way along a line and would fit on a line of its own is not broken.
    EXPECT_THAT(hotOrigins("ab <hot>" + std::string(25, 'w')), ElementsAre(at(0, 1), at(0, 2)));
    EXPECT_THAT(hotOrigins("ab <hot>" + std::string(19, 'w')), ElementsAre(at(0, 1)));
}

TEST_F(TextFlow, AWordThatALineHoldsGoesOnWholeBehindTheBlanksThatLeadItsLine)
{
    const std::string word(20, 'm');
    for (const std::string markup : {"", "<U>"}) {
        EXPECT_EQ(set(markup + "   " + word + " next").bottom, at(0, 3).y) << markup;
        EXPECT_GE(boundsOf(page, green).top, at(0, 1).y) << markup;
        EXPECT_EQ(set(markup + "a\r\n   " + word).bottom, at(0, 3).y) << markup;
    }
}

TEST_F(TextFlow, ALineBreaksOnlyAtABlankWhateverTagsStandInTheWord)
{
    // Twenty characters to a line.
    const std::pair<std::string_view, Point> cases[] = {
        {R"(fifteen letters l’<HOT>étiquette<\HOT>)", at(2, 1)},
        {R"(fifteen letters l’<note><hot>étiquette<\hot><\note>)", at(2, 1)},
        {R"(ten letter <hot>étiquette<\hot>s.)", at(0, 1)},
        {R"(sixteen letters. a\<<hot>bcdef)", at(2, 1)},
        {R"(fifteen letters <hot>étiquette<\hot>s.)", at(0, 1)},
        {R"(ten letter <hot>étiquette<\hot>, suite)", at(11, 0)},
    };
    for (const auto& [text, hotWord] : cases)
        EXPECT_THAT(hotOrigins(text), ElementsAre(hotWord)) << text;

    // The "l’" went with it.
    set(R"(fifteen letters l’<HOT>étiquette<\HOT>)");
    EXPECT_GT(boundsOf(page, green).bottom, at(0, 1).y);
}

TEST_F(TextFlow, MarkupDoesNotChangeHowWrappedTextLooks)
{
    const std::string texts[] = {"Smoothed text would turn bold if a line were drawn twice, café & all.",
                                 "   " + std::string(25, 'm') + "   " + std::string(20, 'm') + " next"};
    for (const std::string& text : texts) {
        set(text);
        const PixelBuffer plain(page.hDib());
        set("<U>" + text);
        for (int y = 0; y < page.height(); ++y)
            ASSERT_TRUE(std::equal(plain.view().row(y), plain.view().row(y) + page.width() * bytesPerPixel,
                                   page.hDib().row(y)))
                << text;
    }
}

TEST_F(TextFlow, AHotPhraseThatWrapsHasAPieceOnEachLine)
{
    const auto pieces = set(R"(Open the <HOT>hard disk drive<\HOT> or the <hot>recycle<\hot>)").hotPieces;

    ASSERT_EQ(pieces.size(), 3U);
    EXPECT_EQ(pieces[0].area, (Rect{at(9, 0).x, top, at(20, 0).x, at(0, 1).y + 1}));
    EXPECT_EQ(pieces[1].area, cells(0, 1, 5));
    EXPECT_EQ(pieces[2].area, cells(13, 1, 7));
    EXPECT_THAT((Texts{pieces[0].key, pieces[1].key, pieces[2].key}),
                ElementsAre("hard disk drive", "hard disk drive", "recycle"));
}

TEST_F(TextFlow, TheStartLooksUpWhatEachHotWordLooksUp)
{
    const std::string_view texts[] = {
        R"(Open the <HOT>hard disk drive<\HOT>, or the <hot>recycle<\hot>.)",
        "A <HOT>safety\r\nbelt<\\HOT> on two lines",
        R"(<HOT>\<tag> and<NOTE>note<\NOTE>after<\HOT>)",
        R"(<HOT>never closed)",
    };
    for (const std::string_view text : texts) {
        Texts drawn;
        for (const HotPiece& piece : set(text).hotPieces) {
            if (drawn.empty() || drawn.back() != piece.key)
                drawn.push_back(piece.key);
        }
        const auto looked = hotPhrases(text);
        EXPECT_EQ(Texts(looked.begin(), looked.end()), drawn) << text;
    }
}

TEST_F(TextFlow, AHotWordEndsTheColourOfItsNote)
{
    set(R"(<note>HH<hot>HH<\hot>HH)");

    EXPECT_TRUE(inkLiesIn(noteRed, cells(0, 0, 2)));
    EXPECT_TRUE(inkLiesIn(blue, cells(2, 0, 2)));
    EXPECT_TRUE(inkLiesIn(green, cells(4, 0, 2)));
}

TEST_F(TextFlow, LinesBesideALeftPictureAndTheNextOneAreIndented)
{
    addPicture("left", {0, top, 51, at(0, 2).y});

    EXPECT_THAT(hotOrigins("<hot>a\r\nb\r\nc\r\nd"),
                ElementsAre(Point{53, top}, Point{53, at(0, 1).y}, Point{53, at(0, 2).y}, at(0, 3)));
}

TEST_F(TextFlow, LinesEndBeforeARightPictureAndPassBelowAMiddleOne)
{
    const int pictureLeft = at(12, 0).x;
    addPicture("right", {pictureLeft, top, layout.boxWidth, top + 1});
    addPicture("middle", {60, at(0, 1).y, 200, 100});
    addPicture("inside one line", {0, 102, 50, 104});
    addPicture("lowest", {0, 250, 10, 261});

    const RunningText text = set("<hot>first second");

    ASSERT_EQ(text.hotPieces.size(), 2U);
    EXPECT_EQ(text.hotPieces[0].area.right, pictureLeft - 3);
    EXPECT_EQ(text.hotPieces[1].area.origin(), (Point{margin, 100}));
    EXPECT_EQ(text.bottom, 260);
}

TEST_F(TextFlow, PicturesThatLeaveNoRoomPushTheTextBelowThem)
{
    const int middle = layout.boxWidth / 2;
    addPicture("left", {0, top, middle - 1, at(0, 3).y});
    addPicture("right", {middle + 1, top, layout.boxWidth, at(0, 3).y});

    EXPECT_THAT(hotOrigins("<hot>word"), ElementsAre(testing::Field(&Point::y, at(0, 3).y)));
}

TEST_F(TextFlow, APictureIsDrawnOnceWhereTheOpeningTagPutsIt)
{
    const Block& picture = addPicture("pic", {0, 0, 10, 10});

    set("\r\n<IMAGE id=pic top=100 left=30>a<image id=pic top=200>b");
    EXPECT_EQ(boundsOf(page, Block::color), (Rect{30, 100, 40, 110}));
    EXPECT_EQ(picture.draws, 1);

    set("");
    EXPECT_EQ(boundsOf(page, Block::color).top, 200);
}

TEST_F(TextFlow, EndsWithTheLastWholeLineAboveTheLimit)
{
    const std::string text = "one\r\ntwo\r\nthree\r\nfour";
    for (const std::string markup : {"", "<hot>"}) {
        page.Create(layout.boxWidth, 300);
        const RunningText cut = DisplayText(markup + text, page, layout, media, at(0, 3).y + 5);
        EXPECT_EQ(std::tie(cut.bottom, cut.cut), std::tuple(at(0, 3).y, true)) << markup;
        EXPECT_LT(boundsOf(page, markup.empty() ? green : blue).bottom, at(0, 3).y) << markup;
        EXPECT_LE(cut.hotPieces.size(), 3U);

        const RunningText whole = DisplayText(markup + text + "\r\n\r\n", page, layout, media, at(0, 4).y);
        EXPECT_EQ(std::tie(whole.bottom, whole.cut), std::tuple(at(0, 4).y, false)) << markup;
    }

    addPicture("low", {0, 100, 10, 200});
    EXPECT_TRUE(DisplayText("one", page, layout, media, 150).cut);
}

TEST_F(TextFlow, EndsEvenWithoutRoomBetweenTheMargins)
{
    layout.textLeft = layout.boxWidth;
    std::string endless = "<hot>";
    for (int word = 0; word < 4000; ++word)
        endless += "w ";

    EXPECT_EQ(set("<U>two words").bottom, at(0, 2).y);
    EXPECT_EQ(set(endless).bottom, maxPixels);
}

class Composition : public testing::Test {
protected:
    Composition()
    {
        requireApplication();
        layout.boxWidth = 9;
        layout.topHeight = layout.bottomHeight = 1;
        layout.middleHeight = 2;
        setPicture(TeachBoxLayout::backgroundId, {"mrrrrrrrm", "g.......g", "b.......b", "m#######m"});
        setPicture(TeachBoxLayout::actionIconId, {"m"});
    }

    void setPicture(std::string_view id, const Sketch& sketch)
    {
        const auto picture = std::make_shared<cDIBSection>();
        picture->CreateFromPicture(pixelsOf(sketch));
        pictures.tryRemove(id);
        pictures.Add(picture, id);
    }

    /// A page without ink, whose text ends at `textBottom`.
    PageComposer compose(int textBottom, std::optional<std::string> actionText = std::nullopt)
    {
        PageComposer composer(layout, pictures, 60, std::move(actionText));
        const InlineMediaList spacer{std::make_shared<Block>("", Rect{0, 0, 0, textBottom + 1})};
        EXPECT_TRUE(composer.addText("", spacer).empty());
        return composer;
    }

    TeachBoxLayout layout;
    PictureCache pictures;
};

TEST_F(Composition, RepeatsTheMiddleBandAndCutsTheKeyColourOut)
{
    layout.transColor = colors::magenta;
    PageComposer composer = compose(4);
    composer.end();
    const auto page = std::move(composer).finish();

    EXPECT_EQ(sketchOf(page->picture.hdc()),
              (Sketch{"mrrrrrrrm", "g.......g", "b.......b", "g.......g", "m#######m"}));
    EXPECT_FALSE(page->shape.region()->contains({8, 4}));
    EXPECT_TRUE(page->shape.region()->contains({7, 4}));
}

TEST_F(Composition, TheActionFrameIsFlushWithItsAreaWhateverItsSize)
{
    setPicture(TeachBoxLayout::actionFrameId, {"rrggbb", "rrggbb", "##..##", "##..##", "bbggrr", "bbggrr"});
    layout.actionTextLeft = 1;
    layout.actionTextTop = 3;
    layout.tbatGap = 2;
    const int textBottom = 4 + 2 + 3 + lineHeight(DeviceContext().textStyle.font);

    const std::pair<int, Sketch> cases[] = {
        {1, {"rrgggbb", "bbgggrr"}},
        {0, {"rrggggbb", "bbggggrr"}},
    };
    for (const auto& [rightMargin, topAndBottom] : cases) {
        layout.actionTextRight = rightMargin;
        PageComposer composer = compose(4, "");
        composer.end();
        const Sketch page = sketchOf(composer.surface().hdc());

        const int width = 8 - rightMargin;
        EXPECT_EQ(page[5], "g.......g");
        EXPECT_EQ((Sketch{page[6].substr(1, width), page[textBottom + 2].substr(1, width)}), topAndBottom);
        EXPECT_EQ(page[9][6], 'm') << "the icon";
        EXPECT_EQ(page[textBottom - 3][0], 'm') << "the bottom band";
        EXPECT_EQ(composer.height(), textBottom - 3 + 1);
    }
}

TEST_F(Composition, BandsAndTilesOfNoSizeAreLeftOut)
{
    layout.middleHeight = 0;
    PageComposer composer = compose(2, "");
    EXPECT_EQ(failureOf([&] { composer.end(); }), ErrorCode::InvalidArgument);

    setPicture(TeachBoxLayout::actionFrameId, {"rr", "rr"});
    composer.end();
    EXPECT_EQ(sketchOf(composer.surface().hdc())[1], "#########");
}

TEST_F(Composition, TheStripJoinsTheEndsOfTheBackgroundAndAlwaysHasAShape)
{
    layout.layoutAttributes.Add("1", "MinTopHeight");
    EXPECT_TRUE(failureOf([&] { return composeStrip(layout, pictures); }));

    layout.layoutAttributes.Add("2", "minbottomheight");
    const auto strip = composeStrip(layout, pictures);
    EXPECT_EQ(sketchOf(strip->picture.hdc()), (Sketch{"mrrrrrrrm", "b.......b", "m#######m"}));
    EXPECT_FALSE(strip->shape.region()->contains({4, 2}));
}

} // namespace
} // namespace nelvox::test
