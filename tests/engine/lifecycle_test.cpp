#include "nelvox/chrome/title_bar.h"
#include "nelvox/engine/configuration.h"
#include "nelvox/engine/system_name.h"
#include "nelvox/imaging/dib_section.h"
#include "nelvox/platform/graphics/display_scale.h"
#include "nelvox/platform/system/settings.h"
#include "nelvox/teachbox/teach_box.h"
#include "support/failure.h"
#include "support/test_host.h"

#include <gmock/gmock.h>

namespace nelvox::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

class Engine : public HostedTest {
protected:
    void startWithTitleBar(const std::string& attributes = {})
    {
        writeCells("bar.bmp", {800, 24}, {blue, grey}, Strip::Down);
        writePicture("buttons.bmp", {32, 48}, red);
        start("<titlebar src='bar.bmp' " + attributes +
              "><buttons src='buttons.bmp' offset='790'/></titlebar>");
    }
};
using Configuration = Engine;
using Placement = Engine;
using Pictures = Engine;

TEST_F(Engine, AnnouncesItselfAndHasNoServicesUntilItIsStarted)
{
    EXPECT_THAT(traceLines,
                ElementsAre("OrvaneInterface\tClass_Initialize\t" + std::string(componentVersion()) + "\t",
                            "OS Platfrom: Failed\t"));
    EXPECT_EQ(gEngine.get(), engine.get());
    EXPECT_FALSE(engine->stage());
    EXPECT_TRUE(engine->GetGlobal(globals::lessonRoot).isEmpty());

    start();
    EXPECT_EQ(engine->GetGlobal(globals::lessonRoot).toText(), "lesson");
    EXPECT_EQ(&display.libmgr(), engine.get());
    engine->Refresh();
    engine->UnhookObj(stage);
    EXPECT_EQ(display.compositions, 1);
    EXPECT_THAT(display.unhooked, ElementsAre(&stage));
    EXPECT_THAT(messages, IsEmpty());
}

TEST_F(Engine, ScalesFontsByTheTwipsOfAPixel)
{
    setTwipsPerPixel(12);
    engine = std::make_shared<OrvaneInterface>();
    setTwipsPerPixel(standardTwipsPerPixel);
    EXPECT_FLOAT_EQ(gPixelScale, 0.8F);
}

TEST_F(Engine, BuildsItsTitleBarFromTheLayout)
{
    startWithTitleBar("inactivetextcolor='red' size='11' bold='maybe'");

    ASSERT_TRUE(engine->UsingTitlebar());
    EXPECT_EQ(gTitlebar->ActiveTextColor, colors::white);
    EXPECT_EQ(gTitlebar->InactiveTextColor, red);
    EXPECT_EQ(gTitlebar->FontSize, 11);
    EXPECT_EQ(stage.pixelBounds().top, 24);
}

TEST_F(Engine, HasNoTitleBarOverAStageAsWideAsTheScreen)
{
    stage.setPixelBounds({0, 0, 1280, 600});
    startWithTitleBar();
    EXPECT_FALSE(engine->UsingTitlebar());
    EXPECT_TRUE(traced("titlebar tag not found."));
}

TEST_F(Engine, CleanupLetsGoOfTheHostAndUnloadsOnlyItsOwnForms)
{
    start("<splash/>");
    engine->LoadMedia("any.bmp");
    const auto ownForm = std::make_shared<Form>("own", FormOwner::Component);

    engine->Cleanup();
    engine->Cleanup();

    EXPECT_TRUE(registry.empty());
    EXPECT_FALSE(engine->DisplayManager());
    EXPECT_FALSE(engine->layoutSection("splash"));
    EXPECT_TRUE(engine->UIMedia().empty());
    EXPECT_FALSE(ownForm->loaded());
    EXPECT_TRUE(form->loaded());
    engine->ExecuteCommand("[Exit]", Nothing);
    EXPECT_THAT(display.proxied, IsEmpty());
}

TEST_F(Engine, TakesItsTeachBoxAndTitleBarWithItWhenItsLastOwnerCleansItUp)
{
    startWithTitleBar();
    engine->UnregisterCommands(*engine->CreateObject<TBoxV2>("TeachBox"));
    ASSERT_TRUE(gTeachbox);

    OrvaneInterface* const heldByTheRegistry = std::exchange(engine, nullptr).get();
    heldByTheRegistry->Cleanup();

    EXPECT_FALSE(gEngine);
    EXPECT_FALSE(gTeachbox);
    EXPECT_FALSE(gTitlebar);
    EXPECT_FALSE(display.hasLibmgr());
}

TEST(SystemName, FollowsTheVersionRecord)
{
    const std::pair<VersionRecord, std::string_view> cases[] = {
        {{1, 4, 0}, "Windows 95"},
        {{1, 4, 10}, "Windows 98"},
        {{1, 4, 90}, ""},
        {{2, 3, 51}, "Windows NT 3.51"},
        {{2, 4, 0}, "Windows NT 4.0"},
        {{2, 5, 1}, "Windows 2000"},
        {{2, 6, 0}, ""},
        {{0, 5, 0}, "Failed"},
    };
    for (const auto& [version, name] : cases)
        EXPECT_EQ(systemName(version), name);
    EXPECT_EQ(systemName(std::nullopt), "Failed");
}

TEST(ConfigurationText, OnlyTheFirstSectionsLinesWithOneEqualsSignCount)
{
    EXPECT_THAT(parseConfiguration("a=0\r\n[One]\r\nb=7\r\n\r\nc=1=2\r\nd\r\ne = f\r\ng=\r\n[Two]\r\nh=1"),
                ElementsAre(Pair("b", "7"), Pair("e ", " f"), Pair("g", "")));
    EXPECT_THAT(parseConfiguration("[One]\nb=7\r\nc=8\n\n[Two]\nd=9"),
                ElementsAre(Pair("b", "7"), Pair("c", "8")));
    EXPECT_THAT(parseConfiguration("[One]\rb=7"), IsEmpty());
}

TEST_F(Configuration, YieldsToTheHostAndCutsTheSeriesOffTheName)
{
    set(globals::lessonRoot, "");
    writeFile("orvane.cfg", "[x]\r\nLessonRoot=other\r\nSeriesName=Caf\xE9\r\nAppName=Caf\xE9 Files\r\n");
    start();

    EXPECT_EQ(globalText(globals::lessonRoot), "");
    EXPECT_EQ(globalText(globals::fullAppName), "Café Files");
    EXPECT_EQ(globalText(globals::appName), "Files");
}

TEST_F(Configuration, IsFoundOneFolderUpAndAShortNameWins)
{
    writeFile("ORVANE.CFG", "[x]\r\nShortName=Short\r\nSeriesName=A\r\nAppName=A Long Name");
    writeFile("bin/library", "");
    setComponentFolder(title.path("bin"));
    start();

    EXPECT_EQ(globalText(globals::appName), "Short");
    EXPECT_EQ(globalText(globals::fullAppName), "Test Title");
}

TEST_F(Configuration, WithoutAFileNoNameIsDerivedAndStartUpGoesOn)
{
    set(globals::shortName, "Short");
    start("<splash/>");

    EXPECT_TRUE(display.GetGlobal(globals::appName).isEmpty());
    EXPECT_TRUE(engine->layoutSection("splash"));
    EXPECT_EQ(failureOf([&] { engine->LoadGlobalsFromConfig(); }), ErrorCode::FileNotFound);
}

TEST_F(Placement, WithoutATitleBarFormsAreCentred)
{
    SaveSetting("Test Title", settings::section, settings::windowPosition, "150,300");
    start();
    engine->CenterForm(*form);
    EXPECT_EQ(form->pixelBounds(), Rect::at({240, 212}, stageSize));

    const auto dialog = std::make_shared<Form>("dialog");
    dialog->setPixelBounds({0, 0, 200, 100});
    engine->CenterForm(*dialog);
    EXPECT_EQ(dialog->pixelBounds(), Rect::at({540, 462}, {200, 100}));
}

TEST_F(Placement, WithATitleBarTheMainFormReturnsToWhereItWasLeft)
{
    startWithTitleBar();
    const auto placedWith = [&](std::string_view stored) {
        SaveSetting("Test Title", settings::section, settings::windowPosition, stored);
        engine->CenterForm(*form);
        return form->pixelBounds().origin();
    };

    EXPECT_EQ(placedWith("0,0"), (Point{240, 200}));
    EXPECT_EQ(placedWith("0,240"), (Point{0, 16}));
    EXPECT_TRUE(failureOf([&] { placedWith("120"); }));
    EXPECT_TRUE(failureOf([&] { placedWith("120,top"); }));
    EXPECT_EQ(form->pixelBounds().origin(), (Point{0, 16}));
}

TEST_F(Pictures, AFileIsReadOnceAndFoundUnderEveryIdGivenForIt)
{
    writePicture("art/a.bmp", {3, 2}, red);
    writePicture("b.bmp", {5, 5}, blue);
    start();

    const auto picture = engine->LoadMedia("art\\a.bmp", "First");
    writePicture("art/a.bmp", {9, 9}, green);
    EXPECT_EQ(engine->LoadMedia("ART\\A.BMP", "Second"), picture);
    EXPECT_EQ(picture->size(), (Size{3, 2}));
    EXPECT_EQ(engine->UIMedia().Item("second"), picture);

    EXPECT_EQ(engine->LoadMedia("b.bmp", "first")->width(), 5);
    EXPECT_EQ(engine->UIMedia().Item("First"), picture);
}

TEST_F(Pictures, AMissingFileIsCachedAsAnEmptyBitmapWithoutAMessage)
{
    start();
    const auto missing = engine->LoadMedia("missing.png");
    EXPECT_TRUE(missing->empty());
    EXPECT_EQ(engine->LoadMedia("missing.png"), missing);
    EXPECT_THAT(messages, IsEmpty());
}

TEST_F(Pictures, AnEmptyPathIsNoPictureAndNotTriedAsAFile)
{
    start();
    traceLines.clear();
    // An image element resolves its path before it asks for the picture.
    for (const std::string& path : {std::string(), engine->resolveMediaPath("")})
        EXPECT_TRUE(engine->LoadMedia(path)->empty()) << path;
    EXPECT_THAT(traceLines, IsEmpty());
    EXPECT_THAT(messages, IsEmpty());
}

} // namespace
} // namespace nelvox::test
