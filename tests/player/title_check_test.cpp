#include "player/title_check.h"

#include "player/picture_check.h"
#include "player/player.h"

#include "nelvox/core/text_helpers.h"
#include "support/application.h"
#include "support/played_title.h"
#include "support/sample_copy.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace nelvox::test {
namespace {

using namespace player;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr std::string_view soundQuiz = "?1\r\n*a\r\nb\r\n?2\r\n*a\r\n?3\r\n*a\r\n?4\r\n*a\r\n?5\r\n*a\r\n";

/// A title of one chapter or more, each written as its element's attributes and the commands of its third
/// page.
class CheckedTitle : public testing::Test {
protected:
    std::vector<std::string> faults(const std::vector<std::pair<std::string, std::string>>& chapters)
    {
        std::string xml = "<title width='200' height='100'>";
        for (const auto& [attributes, page] : chapters) {
            const std::string number = std::to_string(++chapterCount);
            xml += "<chapter title='C" + number + "' " + attributes + "><page/><page/><page objective='O" +
                   number + "'><![CDATA[" + page + "]]></page></chapter>";
        }
        title.write("title.xml", xml + glossary + "</title>");

        std::vector<std::string> said;
        const auto topics = [this](const Chapter& chapter, int page) {
            return page == 3 && !topic.empty() ? topic : chapter.title;
        };
        for (const auto& [file, problem] : titleFaults(Title::load(title.path()), topics))
            said.push_back(file + ": " + problem);
        return said;
    }

    TempFolder title;
    int chapterCount = 0;
    /// Written after the chapters.
    std::string glossary;
    /// Of every third page; the chapter's title is that of the others.
    std::string topic;
};

std::string bigEndian(int value)
{
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

/// A PNG file of one pixel whose header claims another size.
std::string pngClaiming(Size size)
{
    std::string png = sampleFile("0a/ui/floor.png");
    constexpr std::size_t widthAt = 16;
    return png.replace(widthAt, 8, bigEndian(size.width) + bigEndian(size.height));
}

/// The header of a 24-bit BMP file of that size, without its pixels.
std::string bmpHeader(Size size)
{
    const auto littleEndian = [](int value, int bytes) {
        std::string text = bigEndian(value);
        return std::string(text.rbegin(), text.rbegin() + bytes);
    };
    return "BM" + littleEndian(54, 4) + littleEndian(0, 4) + littleEndian(54, 4) + littleEndian(40, 4) +
           littleEndian(size.width, 4) + littleEndian(size.height, 4) + littleEndian(1, 2) +
           littleEndian(24, 2) + std::string(24, '\0');
}

TEST_F(CheckedTitle, NamesTheQuestionsThatAQuizCannotAskAsWritten)
{
    title.write("quiz/short.quiz",
                "?Sound\r\n*yes\r\nno\r\n?Unmarked\r\nno\r\nno\r\n?Twice\r\n*yes\r\n*yes too\r\n");
    title.write("quiz/sound.quiz", soundQuiz);
    // A sixth question is never asked.
    title.write("long.quiz", std::string(soundQuiz) + "?6\r\nno\r\n");
    title.write("one.quiz", "?Alone\r\n*yes\r\n");
    // Whether the file ends with the line of a question or with its line end, the question has no answers.
    title.write("cut.quiz", "?1\r\n*a\r\n?2\r\n*a\r\n?3\r\n*a\r\n?4\r\n*a\r\n?5");
    title.write("saved.quiz", "?1\r\n*a\r\n?2\r\n*a\r\n?3\r\n*a\r\n?4\r\n*a\r\n?5\r\n");
    title.write("first.quiz", "?1\r\n! to do\r\n?2\r\n*a\r\n?3\r\n*a\r\n?4\r\n*a\r\n?5\r\n*a\r\n");
    // Only A to D have a button.
    title.write("fifth.quiz", "?1\r\n*a\r\n?2\r\na\r\nb\r\nc\r\nd\r\n*e\r\n?3\r\n*a\r\nb\r\nc\r\nd\r\ne\r\n"
                              "?4\r\nb\r\nc\r\nd\r\n*d\r\n?5\r\n*a\r\n");

    EXPECT_THAT(
        faults({{"", "[SimpleQuiz]quiz\\short.quiz\n[simplequiz]quiz/SHORT.quiz\n"
                     "[SimpleQuiz]quiz\\sound.quiz\n[SimpleQuiz]long.quiz\n[SimpleQuiz]one.quiz\n[SimpleQuiz]"
                     "cut.quiz\n[SimpleQuiz]saved.quiz\n[SimpleQuiz]first.quiz\n[SimpleQuiz]fifth.quiz\n"
                     "[SimpleQuiz]gone.quiz"}}),
        ElementsAre("quiz/short.quiz: the quiz has only 3 questions, where it asks five",
                    "quiz/short.quiz: question 2 has no answer marked \"*\" as the right one",
                    "quiz/short.quiz: question 3 has 2 answers marked \"*\", where only one can be right",
                    "one.quiz: the quiz has only one question, where it asks five",
                    "cut.quiz: question 5 has no answers, so the quiz ends after question 4",
                    "saved.quiz: question 5 has no answers, so the quiz ends after question 4",
                    "first.quiz: question 1 has no answers, so the quiz cannot start",
                    "fifth.quiz: question 2 marks answer E as the right one, but the quiz shows only A to D",
                    "gone.quiz: the quiz is missing or cannot be read"));
}

TEST_F(CheckedTitle, NamesTheTextsThatPagesAskForAndNeitherLessonTextHas)
{
    title.write("text/lessonC.QTX", "<INTRO>\r\nBoth.\r\n<C_ONLY>\r\nShort.\r\n");
    title.write("text/lessonM.QTX", "<INTRO>\r\nBoth, at length.\r\n<M_ONLY>\r\nAt length.\r\n");

    EXPECT_THAT(faults({{"text='text\\lessonC.QTX'",
                         "[SetTeachbox]0,0,0,0,<intro>,<C_ONLY>\n[SetTeachbox]0,0,0,0,<M_ONLY>,<NO_TASK>\n"
                         "[SetPopupText]0,0,90,0,<NO_TIP>\n[SetPopupText]0,0,90,0,A plain tip\n"
                         "[ShowSummary]\n[SummaryPoint]<NO_POINT>\n[SummaryPoint]A plain point"}}),
                ElementsAre("title.xml: chapter \"C1\", page 3: <NO_TASK> is in neither text/lessonC.QTX "
                            "nor text/lessonM.QTX",
                            "title.xml: chapter \"C1\", page 3: <NO_TIP> is in neither text/lessonC.QTX "
                            "nor text/lessonM.QTX",
                            "title.xml: chapter \"C1\", page 3: <NO_POINT> is in neither text/lessonC.QTX "
                            "nor text/lessonM.QTX"));
}

TEST_F(CheckedTitle, NamesAChapterWhoseLessonTextIsMissingOnce)
{
    title.write("onlyC.QTX", "<INTRO>\r\nText.\r\n");
    const std::string page = "[SetTeachbox]0,0,0,0,<INTRO>\n[SetTeachbox]0,0,0,0,<OUTRO>";

    EXPECT_THAT(faults({{"text='onlyC.QTX'", page}, {"text='goneC.QTX'", page}, {"", page}}),
                ElementsAre("title.xml: chapter \"C1\", page 3: <OUTRO> is not in onlyC.QTX",
                            "goneC.QTX: the lesson text of chapter \"C2\" is missing or cannot be read",
                            "title.xml: chapter \"C3\" has pages with texts, but no \"text\" to say where "
                            "they are"));
}

TEST_F(CheckedTitle, NamesEachPictureThatAPageShowsAndThatWillNotShowOnce)
{
    const std::string dot = pngClaiming({1, 1});
    title.write("art/dot.png", dot);
    title.write("art/huge.png", pngClaiming({30000, 30000}));
    title.write("art/cut.png", dot.substr(0, dot.size() / 2));
    // The widest that a picture may be, one pixel high.
    title.write("art/wide.png", pngClaiming({1 << 26, 1}));
    title.write("art/huge.bmp", bmpHeader({9000, 9000}));
    title.write("art/not.bmp", "not a picture at all");

    EXPECT_THAT(
        faults({{"", "[SetBackground]art\\dot.png\n[SetImage]a,art\\huge.png,0,0\n"
                     "[AddMedia]b,art/CUT.png,0,0,1\n[SetImage]c,art\\gone.png,0,0\n"
                     "[SetImage]d,art\\wide.png,0,0\n[SetBackground]\n"},
                {"", "[SetBackground]art\\huge.png\n[AddMedia]e,art\\far.png,0,0\n[SetImage]\n"
                     "[SetImage]f,art\\huge.bmp,0,0\n[SetImage]g,art\\not.bmp,0,0\n"
                     "[SetBackground]art\\back, ground.png"}}),
        ElementsAre("title.xml: chapter \"C1\", page 3: art/huge.png is too large to show, at "
                    "30000 × 30000 pixels",
                    "title.xml: chapter \"C1\", page 3: art/CUT.png is damaged",
                    "title.xml: chapter \"C1\", page 3: art/gone.png is missing or cannot be read",
                    "title.xml: chapter \"C2\", page 3: art/far.png is missing or cannot be read",
                    "title.xml: chapter \"C2\", page 3: art/huge.bmp is too large to show, at "
                    "9000 × 9000 pixels",
                    "title.xml: chapter \"C2\", page 3: art/not.bmp is damaged",
                    "title.xml: chapter \"C2\", page 3: art/back, ground.png is missing or cannot be read"));
}

TEST_F(CheckedTitle, NamesEachHotWordThatTheGlossaryLookupWouldNotFindOnce)
{
    glossary = "<glossary><term name='Ladder'>A way up.</term><term name='Safety belt'>Worn.</term>"
               "<term name='Échelle'>Une échelle.</term></glossary>";
    title.write("lessonC.QTX", "<ONE>\r\nThe <HOT>ladder<\\HOT>, the <HOT> ladder <\\HOT>, the "
                               "<HOT>échelle<\\HOT> and the <HOT>stile<\\HOT>.\r\n"
                               "<TWO>\r\nA <HOT>safety\r\nbelt<\\HOT>, and a <HOT>stile<\\HOT>.\r\n");
    title.write("lessonM.QTX", "<ONE>\r\nAt length: <HOT>rung<\\HOT>.\r\n");

    EXPECT_THAT(faults({{"text='lessonC.QTX'", "[SetTeachbox]0,0,0,0,<ONE>\n[SetTeachbox]0,0,0,0,<TWO>"}}),
                ElementsAre("lessonC.QTX: <ONE>: the hot word \"stile\" is not in the glossary",
                            "lessonM.QTX: <ONE>: the hot word \"rung\" is not in the glossary",
                            "lessonC.QTX: <TWO>: the hot word \"safety\" is not in the glossary",
                            "lessonC.QTX: <TWO>: the hot word \"belt\" is not in the glossary"));
}

TEST_F(CheckedTitle, ReadsFilesWithEitherLineEnd)
{
    std::string quiz(soundQuiz);
    ReplaceAll(quiz, "\r\n", "\n");
    title.write("lf.quiz", quiz);
    title.write("lfC.QTX", "<INTRO>\nText.\n<TASK>\nDo it.\n");

    EXPECT_THAT(faults({{"text='lfC.QTX'", "[SetTeachbox]0,0,0,0,<INTRO>,<TASK>\n[SimpleQuiz]lf.quiz"}}),
                IsEmpty());
}

TEST_F(CheckedTitle, NamesTheFirstByteThatMakesAUtf8FileWindows1252)
{
    title.write("mixed/lessonC.QTX", "<A>\r\nD\xC3\xA9j\xC3\xA0 vu\r\n<B>\r\nd\xE9j\xE0\r\n");
    // Windows-1252 throughout, and UTF-8 with a mark, whatever follows it, are read as they are meant.
    title.write("mixed/lessonM.QTX", "<A>\r\nplain\r\n<B>\r\n\xE9t\xE9\r\n");
    title.write("marked/lessonC.QTX", "\xEF\xBB\xBF<A>\r\n\xC3\xA9t\xC3\xA9 \xE9\r\n");
    title.write("mixed.quiz", "?1\n*caf\xC3\xA9\nb\n?2\n*a\n?3\n*a\n?4\n*a\n?5\n*\x93\x61\x94\n");
    title.write("orvane.cfg", "[Title]\r\nAppName=Caf\xC3\xA9\r\nSeriesName=\xE9t\xE9\r\n");
    // A byte that stands for no character is only given.
    title.write("odd/lessonC.QTX", "<A>\r\n\xC3\xA9\x81\r\n");

    const std::string problem = " holds a byte that UTF-8 cannot hold (";
    const std::string rest =
        " in Windows-1252), so the whole file is read as Windows-1252, which garbles its UTF-8 "
        "letters";
    EXPECT_THAT(faults({{"text='mixed\\lessonC.QTX'", "[SetTeachbox]0,0,0,0,<A>\n[SimpleQuiz]mixed.quiz"},
                        {"text='marked/lessonC.QTX'", "[SetTeachbox]0,0,0,0,<A>\n[SimpleQuiz]MIXED.quiz"},
                        {"text='odd/lessonC.QTX'", ""}}),
                ElementsAre("mixed/lessonC.QTX: line 4" + problem + "E9, \"é\"" + rest,
                            "mixed.quiz: line 11" + problem + "93, \"“\"" + rest,
                            "odd/lessonC.QTX: line 2" + problem + "81" + rest.substr(rest.find(')')),
                            "orvane.cfg: line 3" + problem + "E9, \"é\"" + rest));
}

TEST_F(CheckedTitle, SaysThatAConfigurationWithoutASectionLineIsNotRead)
{
    const std::string folderName = std::filesystem::path(title.path()).filename();
    title.write("orvane.cfg", "LessonRoot=tea\r\nAppName=Tea\r\n");
    title.write("0a/ui/ui.layout", "<interface><titlebar/></interface>");
    EXPECT_THAT(
        faults({{"", ""}}),
        ElementsAre("orvane.cfg: has no section line, such as [Title], so none of it is read: the window "
                    "takes the folder's name \"" +
                    folderName + "\", the title bar shows \"Scolavin\", and progress is kept under \"" +
                    folderName + "\""));
    title.write("0a/ui/ui.layout", "<interface/>");
    EXPECT_THAT(faults({{"", ""}}), ElementsAre(testing::Not(testing::HasSubstr("Scolavin"))));

    for (const char* read : {"[Title]\r\nAppName=Tea\r\n", "; AppName=Tea\r\n[Title]\r\n", "\r\n"}) {
        title.write("orvane.cfg", read);
        EXPECT_THAT(faults({{"", ""}}), IsEmpty()) << read;
    }
}

TEST_F(CheckedTitle, NamesEachSectionOfTheLayoutThatALessonPageNeedsAndLacksOnce)
{
    title.write("0a/ui/ui.layout", "<interface><TeachBox/><lesson/><navbuttons/></interface>");
    const std::string layout = "0a/ui/ui.layout: there is no section ";
    EXPECT_THAT(
        faults({{"", "[ShowLayout]lesson\n[ShowLayout]Intro\n[SetTeachbox]0,0,0,0,x\n[ShowPageNumber]\n"
                     "[SetNavButton]Menu,1,1,[MainMenu]"},
                {"", "[ShowLayout]Intro\n[ShowTeachbox]\n[ShowLayout]"}}),
        ElementsAre(layout + "\"Intro\", which chapter \"C1\", page 3 needs for [ShowLayout]",
                    layout + "\"teachbox\", which chapter \"C1\", page 3 needs for [SetTeachbox]; "
                             "\"TeachBox\" is not it, as letter case counts",
                    layout + "\"definedobjects\", which chapter \"C1\", page 3 needs for [ShowPageNumber]"));
}

TEST_F(CheckedTitle, NamesATitleLineThatIsNotItsTopicsTitleAndWhereTheyDiffer)
{
    topic = "What's in a file";
    title.write("lessonC.QTX",
                "<CURLY>\r\n<U>What’s in a file<\\U>\r\nText\r\n<LOWER>\r\n<u>What's in a file<\\u>\r\n"
                "<BLANK>\r\n<U>What's in a file <\\U>\r\n<NONE>\r\nText\r\n<TIP>\r\n<U>A tip<\\U>\r\n");
    title.write("lessonM.QTX",
                "<CURLY>\r\n<U>What's in a file<\\U>\r\nAt length\r\n<LOWER>\r\n<U>Other<\\U>\r\n");

    const std::string told = ", so the page says \"<U> tag does not match current topic.\"";
    EXPECT_THAT(
        faults(
            {{"text='lessonC.QTX'",
              "[SetTeachbox]0,0,0,0,<CURLY>,<TIP>\n[SetTeachbox]0,0,0,0,<LOWER>\n[SetPopupText]0,0,90,0,<TIP>"
              "\n[SetTeachbox]0,0,0,0,<BLANK>\n[SetTeachbox]0,0,0,0,<NONE>"}}),
        ElementsAre("lessonC.QTX: chapter \"C1\", page 3: <CURLY> has the title line \"What’s in a file\" "
                    "where the topic is \"What's in a file\" (\"’\" U+2019 against \"'\" U+0027)" +
                        told,
                    "lessonC.QTX: chapter \"C1\", page 3: <BLANK> has the title line \"What's in a file \" "
                    "where the topic is \"What's in a file\" (\" \" U+0020 against nothing)" +
                        told,
                    "lessonM.QTX: chapter \"C1\", page 3: <LOWER> has the title line \"Other\" where the "
                    "topic is \"What's in a file\" (\"O\" U+004F against \"W\" U+0057)" +
                        told));
}

TEST_F(CheckedTitle, NamesEachTagThatEndsATextInsideALineOnce)
{
    glossary = "<glossary><term name='hot'>Warm.</term></glossary>";
    title.write("lessonC.QTX",
                "<ONE>\r\nStays <hot>hot<\\hot> and <note>red<\\note>.\r\nA </note> ends it.\r\n"
                "<TASK>\r\nDo 1 < 2 and 3 > 2.\r\n<TIP>\r\nA <b>tip</b>\r\n"
                "<FINE>\r\nText\r\n  <NEXT>  \r\nText\r\n");
    title.write("lessonM.QTX", "<ONE>\r\nAt length <i>here\r\n</i>.\r\n");

    const std::string lost =
        " inside a line is no markup, so the text ends there and the rest is never shown (a "
        "\"<\" of the text is written \"\\<\")";
    EXPECT_THAT(
        faults({{"text='lessonC.QTX'", "[SetTeachbox]0,0,0,0,<ONE>,<TASK>\n[SetPopupText]0,0,90,0,<TIP>\n"
                                       "[SetTeachbox]0,0,0,0,<ONE>\n[SetTeachbox]0,0,0,0,<FINE>"}}),
        ElementsAre("lessonC.QTX: <ONE>, line 3: the tag \"</note>\"" + lost,
                    "lessonC.QTX: <TASK>, line 5: the tag \"< 2 and 3 >\"" + lost,
                    "lessonC.QTX: <TIP>, line 7: the tag \"<b>\"" + lost,
                    "lessonM.QTX: <ONE>, line 2: the tag \"<i>\"" + lost));
}

TEST(ShippedTitles, StartWithoutAWord)
{
    requireApplication();
    for (const std::string name : {"sample", "minimal"}) {
        const Title title = Title::load(sampleTitleFolder() + "/../" + name);
        const TempFolder data;
        Player player(title, {.user = "Ann", .dataFolder = data.path()});
        EXPECT_THAT(titleFaults(title, topicTitlesOf(player.engine())), IsEmpty()) << name;
        EXPECT_THAT(
            damagedPictures(loadTitleXml(title.folder + "/0a/ui/ui.layout", "interface"), title.folder),
            IsEmpty())
            << name;
    }
}

} // namespace
} // namespace nelvox::test
