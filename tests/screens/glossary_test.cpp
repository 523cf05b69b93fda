#include "nelvox/screens/glossary.h"
#include "nelvox/widgets/image_button.h"
#include "support/failure.h"
#include "support/input.h"
#include "support/modal_script.h"
#include "support/screenshot.h"
#include "support/test_host.h"

#include <gmock/gmock.h>

#include <span>

namespace nelvox::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int barHeight = 30;
constexpr Point letterA{5, 5};
constexpr Point letterB{27, 5};
constexpr Point letterZ{555, 5};
constexpr Point firstRow{30, 60};
constexpr Point doneButton{705, 505};
constexpr Point exitButton{755, 505};
constexpr Point emptySpot{600, 400};

constexpr std::string_view widgets = R"(
    <listbox id="list" location="10,50,200,100"/>
    <alphabuttons src="b.bmp" x="0" y="0" columns="26" margin="2"/>
    <smoothtext id="Definition" value="HWDefinition" location="300,50,400,30" size="30" color="red"/>
    <button id="Done" src="b.bmp" x="700" y="500" command="[Done]"/>
    <button id="Exit" src="b.bmp" x="750" y="500" command="[EXIT]"/>
    <hotkey key="^I" command="lessonindex"/><hotkey key="^H" command="[Help]"/>
    <hotkey key="^N" command="$DLG:1"/>)";

Variant wordList(std::initializer_list<std::string> terms)
{
    VariantCollection words;
    for (const std::string& term : terms)
        words.Add(std::make_shared<GlossaryEntry>(term, "About " + term), term);
    return words;
}

ListBox& listOf(const Form& window)
{
    return window.control<ListBox>("list");
}

void closeByKey(Form& window)
{
    pressKey(window, keys::f4, {.ctrl = true});
}

TEST(GlossaryList, KeepsTheHostsOrderAndPassesOverAnEmptyTerm)
{
    const auto list = LetteredEntries::ofGlossary(wordList({"Zebra", "", "apple", "Anchor", "Axis", "byte"}));
    EXPECT_THAT(list.entries, ElementsAre("Zebra", "apple", "Anchor", "Axis", "byte"));
    EXPECT_EQ(list.letterFirst.front(), 2);
    EXPECT_EQ(list.letterSeen, [] {
        LetterFlags onlyAAndZ{};
        onlyAAndZ.front() = onlyAAndZ.back() = true;
        return onlyAAndZ;
    }());
    EXPECT_THAT(LetteredEntries::ofGlossary("no collection").entries, IsEmpty());
}

TEST(IndexList, IsSortedWithEqualEntriesBeforeEarlierOnes)
{
    const auto list = LetteredEntries::ofIndex(
        StringArray{"Fax", "beta", "Alpha", "CH1 Intro", "", "Écran", "alpha", "Beta", "Chapter review"});
    EXPECT_THAT(list.entries,
                ElementsAre("alpha", "Alpha", "Beta", "beta", "Chapter review", "Écran", "Fax"));
    EXPECT_THAT(std::span(list.letterFirst).first(3), ElementsAre(1, 2, 4));
    EXPECT_THAT(LetteredEntries::ofIndex(VariantArray{"b", "a"}).entries, ElementsAre("a", "b"));
    EXPECT_THAT(LetteredEntries::ofIndex("no array").entries, IsEmpty());
}

class Glossary : public HostedTest {
protected:
    Glossary()
    {
        writeCells("b.bmp", {20, 20}, {green, green, green, grey}, Strip::Down);
        writePicture("ground.bmp", stageSize, yellow);
        writePicture("bar.bmp", {stageSize.width, 2 * barHeight}, blue);
        writePicture("buttons.bmp", {40, 60}, grey);
        set(globals::glossaryWordList, wordList({"Zip", "Archive", "Audio"}));
        set(globals::indexEntryList, StringArray{"Zipping", "Archiving"});
    }

    void startWith(std::string_view titlebar = {})
    {
        start(std::string(titlebar) + "<glossary bkg='ground.bmp'>" + std::string(widgets) +
              "</glossary><index bkg='ground.bmp'>" + std::string(widgets) + "</index>");
    }

    void open(std::string_view verb, std::function<void(Form&)> steps)
    {
        const ModalScript user(std::move(steps));
        EXPECT_TRUE(run(verb));
        EXPECT_THAT(componentForms(), IsEmpty());
    }

    [[nodiscard]] std::string definition() const { return globalText(globals::hotWordDefinition); }
};
using Index = Glossary;
using LetterButtons = Glossary;

TEST_F(Glossary, ClickedTermOrLetterPublishesItsDefinition)
{
    startWith();
    set(globals::hotWordDefinition, "left over");
    open("glossary", [&](Form& window) {
        EXPECT_EQ(window.pixelBounds(), form->pixelBounds());
        EXPECT_EQ(definition(), "");
        EXPECT_EQ(shownColor(window, letterB + Point{-4, -4}), grey);

        pressKey(window, 'A');
        EXPECT_EQ(definition(), "About Archive");
        const int longText = boundsOf(window, red).right;
        doubleClick(window, firstRow);
        EXPECT_EQ(definition(), "About Zip");
        EXPECT_LT(boundsOf(window, red).right, longText);

        click(window, letterA);
        EXPECT_EQ(listOf(window).Text(), "Archive");
        EXPECT_EQ(window.MousePointer(), Cursor::Default);
        closeByKey(window);
    });
    EXPECT_THAT(display.proxied, IsEmpty());
}

TEST_F(Glossary, KeepsTheDefinitionForWhateverNamesNoTerm)
{
    startWith();
    open("glossary", [&](Form& window) {
        click(window, letterZ);
        for (const int key : {int{'B'}, keys::down})
            pressKey(window, key);
        pressKey(window, 'N', {.ctrl = true});
        click(window, emptySpot);
        EXPECT_EQ(listOf(window).Text(), "Zip");

        listOf(window).AddItem("Stranger");
        listOf(window).setListIndex(3);
        EXPECT_EQ(definition(), "About Zip");
        closeByKey(window);
    });
}

TEST_F(Glossary, ClosesAfterAButtonsCommandButNotAHotKeysOrARefusedExit)
{
    startWith();
    open("glossary", [](Form& window) { click(window, doneButton); });
    open("glossary", [&](Form& window) {
        pressKey(window, 'H', {.ctrl = true});
        pressKey(window, keys::f4, {.shift = true, .ctrl = true});
        click(window, exitButton);
        EXPECT_TRUE(window.Visible());
        stage.Tag = host::exitInProgress;
        click(window, emptySpot);
    });
    EXPECT_THAT(display.proxied, ElementsAre("[Done]", "[Help]", "[EXIT]"));
}

TEST_F(Glossary, MakesRoomForItsTitleBarOnceAndIsClosedByIt)
{
    startWith("<titlebar src='bar.bmp' font='' size='10' bold='0'><buttons src='buttons.bmp' offset='790'/>"
              "</titlebar>");
    for (int opening = 0; opening < 2; ++opening) {
        open("glossary", [](Form& window) {
            EXPECT_EQ(listOf(window).pixelBounds(), Rect::at({10, 50 + barHeight}, {201, 101}));
            click(window, letterZ + Point{0, barHeight});
            EXPECT_EQ(listOf(window).Text(), "Zip");
            EXPECT_EQ(shownColor(window, {600, barHeight - 1}), blue);
            EXPECT_EQ(shownColor(window, {600, barHeight}), yellow);
            click(window, {780, 15});
        });
    }
    EXPECT_THAT(display.proxied, IsEmpty());
}

TEST_F(Glossary, LeavesNoFormBehindWhenItsLayoutIsFaulty)
{
    startWith("<titlebar src='bar.bmp'/>");
    EXPECT_TRUE(failureOf([this] { return run("glossary"); }));
    start();
    EXPECT_EQ(failureOf([this] { return run("lessonindex"); }), ErrorCode::ObjectRequired);
    EXPECT_THAT(componentForms(), IsEmpty());
}

TEST_F(Index, DoubleClickSendsTheEntryAndClosesEvenIfTheHostCleansUp)
{
    startWith();
    set(globals::hotWordDefinition, "kept");
    const auto chooseFirst = [](Form& window) {
        click(window, firstRow);
        EXPECT_TRUE(window.Visible());
        doubleClick(window, firstRow);
    };
    open("lessonindex", chooseFirst);
    display.onProxy = [this](const std::string&) { engine->Cleanup(); };
    open("lessonindex", chooseFirst);
    EXPECT_THAT(display.proxied, ElementsAre("[GotoIndex]Archiving", "[GotoIndex]Archiving"));
    EXPECT_EQ(definition(), "kept");
}

TEST_F(Index, OpenedFromTheGlossaryTakesItsPlace)
{
    startWith();
    open("glossary", [](Form& glossary) {
        const ModalScript inIndex([&](Form& index) {
            EXPECT_FALSE(glossary.loaded());
            pressKey(index, 'Z');
            EXPECT_EQ(listOf(index).Text(), "Zipping");
            closeByKey(index);
        });
        pressKey(glossary, 'I', {.ctrl = true});
    });
}

TEST_F(LetterButtons, FillTheirGridColumnByColumn)
{
    start();
    const std::pair<std::string, Point> placesOfZ[] = {
        {"columns='2' margin='2'", {27, 271}},
        {"columns='3' margin='2'", {71, 29}},
        {"columns='1' margin='2'", {5, 557}},
        {"columns='0' margin='2'", {27, 271}},
        {"columns='1'", {25, 247}},
        {"columns='99' margin='2'", {555, 7}},
    };
    for (const auto& [grid, place] : placesOfZ) {
        TestOwner owner(*this);
        BuildAlphaButtons(owner, element("<alphabuttons src='b.bmp' x='5' y='7' " + grid + "/>"), {true});
        const auto& z = dynamic_cast<UIButtonV2&>(*owner.zlist().Item(letterCount));
        EXPECT_EQ((Point{z.Left(), z.Top()}), place) << grid;
        EXPECT_THAT(StringArray(owner.hotkeys().begin(), owner.hotkeys().end()), ElementsAre("$DLG$A"));
    }
}

TEST_F(LetterButtons, JumpScrollsTheEntryToTheTopAndAlwaysClicksIt)
{
    auto& list = form->add<ListBox>("list");
    LetteredEntries{StringArray(50, "entry")}.fill(list);
    std::vector<int> clicked;
    const auto listening = list.Click.subscribe([&] { clicked.push_back(list.ListIndex()); });

    for (const int index : {0, 0, 20})
        ListSelectTop(list, index);
    EXPECT_THAT(clicked, ElementsAre(0, ListBox::noSelection, 0, 20));
    EXPECT_EQ(list.TopIndex(), 20);
    EXPECT_EQ(failureOf([&] { ListSelectTop(list, 50); }), ErrorCode::OutOfRange);
}

} // namespace
} // namespace nelvox::test
