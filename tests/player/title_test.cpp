#include "player/media_paths.h"
#include "player/title.h"

#include "support/failure.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace nelvox::test {
namespace {

using namespace player;
using testing::ElementsAre;
using testing::HasSubstr;

TEST(Title, APageIsItsTrimmedLinesAndADefinitionOneParagraph)
{
    const TempFolder folder;
    folder.write("TITLE.XML", R"(<title width="640" height="480">
        <chapter title="One"><page/><page/><page objective="Last"><![CDATA[
            [A]x, <KEY>

            [B] ]]></page></chapter>
        <howto title="Help"><page objective="Keys"/></howto>
        <glossary><term name="File">Stored
            data.</term></glossary></title>)");

    const Title title = Title::load(folder.path());

    EXPECT_THAT(title.chapters[0].pages[2], ElementsAre("[A]x, <KEY>", "[B]"));
    EXPECT_EQ(title.chapterCount, 1);
    EXPECT_EQ(title.findObjective("Keys")->chapter, title.findChapter("1b"));
    EXPECT_EQ(title.glossary[0].definition, "Stored data.");
}

TEST(Title, AFaultIsNamedWithItsLine)
{
    const std::string open = "<title width='9' height='9'>\n";
    const std::string pages = "<page/><page/><page objective='A'/>";
    const std::pair<std::string, const char*> cases[] = {
        {"<title>\n<chapter>\n</title>", "title.xml:3: "},
        {"<course/>", "title.xml:1: the root element must be <title>"},
        {"<title width='0' height='9'/>", "title.xml:1: \"width\" must be"},
        {open + "<lesson/></title>", "title.xml:2: <lesson> is not"},
        {open + "<chapter>" + pages + "</chapter></title>", "title.xml:2: \"title\" is missing"},
        {open + "<chapter title='C'><page/></chapter></title>", "title.xml:2: a chapter needs"},
        {open + "<chapter title='C'>\n<page objective='A'/></chapter></title>", "title.xml:3: the first two"},
        {open + "<howto title='H'>" + pages + "\n" + pages + "</howto></title>",
         "title.xml:3: another objective"},
        {open + "<howto title='H'>" + pages + "</howto>\n<chapter/></title>", "title.xml:3: <howto> must be"},
    };
    for (const auto& [xml, message] : cases) {
        const TempFolder folder;
        folder.write("title.xml", xml);
        EXPECT_THAT([&] { return Title::load(folder.path()); },
                    testing::ThrowsMessage<Error>(HasSubstr(message)));
    }
}

TEST(MediaPaths, ResolveOnceAndNeverLeaveTheTitle)
{
    const TempFolder home;
    const std::string secret = home.write("title-2/secret", "");
    home.write("title/1A/lessonc.qtx", "");
    const std::string folder = std::filesystem::canonical(home.path("title"));
    std::filesystem::create_symlink(secret, folder + "/link");

    const std::string resolved = resolveInTitle(folder, "0a\\..\\1a\\lessonC.QTX");
    EXPECT_EQ(resolved, folder + "/1a/lessonC.QTX");
    EXPECT_EQ(resolveInTitle(folder, resolved), resolved);

    for (const std::string& path :
         std::vector<std::string>{"..\\title-2\\secret", "1a/../../title-2/secret", secret,
                                  folder + "/../title-2/secret", "\\etc\\passwd", "LINK"})
        EXPECT_EQ(failureOf([&] { return resolveInTitle(folder, path); }), ErrorCode::PathNotFound) << path;
}

} // namespace
} // namespace nelvox::test
