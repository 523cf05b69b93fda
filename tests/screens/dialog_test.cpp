#include "nelvox/chrome/blank_form.h"
#include "nelvox/screens/dialog.h"
#include "support/failure.h"
#include "support/input.h"
#include "support/modal_script.h"
#include "support/screenshot.h"
#include "support/test_host.h"

#include <gmock/gmock.h>

namespace nelvox::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr Point okButton{15, 105};
constexpr Point emptySpot{150, 90};

constexpr std::string_view sections = R"(
    <ask width="200" height="150" titlebarheight="20" bkgcolor="yellow">
      <smoothtext id="Prompt" location="10,60,150,20" size="12">Which?</smoothtext>
      <button id="OK" src="b.bmp" x="10" y="bottom -52" shortcut="\13"/>
      <button id="Leave" src="b.bmp" x="160" y="0" command="[Leave]"/>
      <hotkey key="\27" command="$DLG:Cancel"/><hotkey key="^H" command="[Help]"/>
    </ask>
    <name width="200" height="150">
      <textbox id="txt" location="10,20,100,24" fontsize="12" fontbold="true"/>
      <button id="OK" src="b.bmp" x="10" y="100" shortcut="\13" state="false"/>
    </name>
    <shaped bkg="shaped.bmp" shapecolor="magenta"/>
    <hostform width="50" height="40"><listbox id="lst"/><textbox id="txt"/></hostform>
    <dialog width="300" bkgcolor="white" textlocation="20,10,200,20" belowtext="30" iconleft="10" icontop="10"
            fontsize="12" textcolor="blue">
      <hotkey key="\27" command="$DLG:Cancel"/>
      <dlgtype id="OK"><button id="OK" src="b.bmp" x="250" y="0" shortcut="\13"/></dlgtype>
      <dlgtype id="TA"><button id="Fine" src="b.bmp" x="250" y="0" shortcut="\13"/></dlgtype>
      <dlgtype id="YESNO" minheight="200"><button id="YES" src="b.bmp" x="250" y="0" shortcut="\13"/></dlgtype>
      <dlgtype id="IT'S"><message>About this</message></dlgtype>
      <icons><icon id="32" src="icon.png"/><icon id="48"/></icons>
    </dialog>)";

void pressEnter(Form& window)
{
    pressKey(window, keys::enter);
}

class Dialog : public HostedTest {
protected:
    Dialog()
    {
        writeCells("b.bmp", {40, 20}, {green, green, green, grey}, Strip::Down);
        writePicture("shaped.bmp", {60, 40}, blue, {{.area = {0, 0, 10, 10}}});
        PixelBuffer icon(Size{32, 32});
        fillPixels(icon.view(), red);
        savePng(icon, title.path("icon.png"));
        start(sections);
        dialog = engine->CreateObject<UIDialog>("dialog");
    }

    void setUp(std::string section) const { dialog->SetupDialog(section); }

    std::string show(std::function<void(Form&)> steps) const
    {
        const ModalScript user(std::move(steps));
        return dialog->ShowModal();
    }

    std::string tell(std::string text, const MessageOptions& options, std::function<void(Form&)> steps) const
    {
        const ModalScript user(std::move(steps));
        return dialog->ShowMsgBox(text, options);
    }

    std::shared_ptr<UIDialog> dialog;
};
using MessageBox = Dialog;

TEST_F(Dialog, ClickedButtonIsTheResultOfThatRunOnly)
{
    setUp("ASK");
    Color ground = 0;
    EXPECT_EQ(show([&](Form& window) {
                  EXPECT_EQ(window.pixelBounds(), Rect::at({399, 324}, {202, 152}));
                  ground = shownColor(window, emptySpot);
                  click(window, okButton);
              }),
              "OK");
    EXPECT_EQ(ground, yellow);
    EXPECT_EQ(display.compositions, 1);

    const auto missEverything = [](Form& window) {
        click(window, emptySpot);
        press(window, okButton);
        release(window, emptySpot);
        EXPECT_TRUE(window.Visible());
        window.Hide();
    };
    EXPECT_EQ(show(missEverything), "");
}

TEST_F(Dialog, TextDoesNotThickenFromOneRunToTheNext)
{
    setUp("ask");
    std::vector<std::vector<Color>> rows(2);
    for (auto& row : rows) {
        show([&](Form& window) {
            for (int x = 10; x < 70; ++x)
                row.push_back(colorAt(window, {x, 70}));
            pressEnter(window);
        });
    }
    EXPECT_THAT(rows[0], testing::Contains(testing::Ne(yellow)));
    EXPECT_EQ(rows[0], rows[1]);
}

TEST_F(Dialog, HotKeyRunsItsCommandOrClosesWithItsResult)
{
    setUp("ask");
    const auto helpThenCancel = [](Form& window) {
        pressKey(window, 'H');
        pressKey(window, 'H', {.ctrl = true});
        EXPECT_TRUE(window.Visible());
        pressKey(window, keys::escape);
    };
    EXPECT_EQ(show(helpThenCancel), "Cancel");
    EXPECT_THAT(display.proxied, ElementsAre("[Help]"));
}

TEST_F(Dialog, TextBoxHasTheFocusAndEnablesOkOnceItHoldsText)
{
    setUp("name");
    const auto type = [](Form& window) {
        pressEnter(window);
        EXPECT_EQ(shownColor(window, okButton), grey);
        typeText(window, "Trips");
        EXPECT_EQ(shownColor(window, okButton), green);
        pressEnter(window);
    };
    EXPECT_EQ(show(type), "OK");
    EXPECT_EQ(dialog->myTB()->Text(), "Trips");
    EXPECT_EQ(dialog->myTB()->pixelBounds(), Rect::at({10, 20}, {101, 25}));
    EXPECT_EQ(dialog->myTB()->font(), Font::inPoints("", 12, true));

    dialog->myTB()->setText("");
    EXPECT_FALSE(dialog->zlist().Item("OK")->Enabled());
}

TEST_F(Dialog, IsDraggedByItsTitleBandOnly)
{
    set(globals::authorMode, true);
    setUp("ask");
    show([](Form& window) {
        const Timer& recorder = dynamic_cast<frmBlank&>(window).Timer1;
        const Rect before = window.pixelBounds();
        drag(window, {50, 20}, {30, 10});
        drag(window, {170, 5}, {-60, 60});
        EXPECT_EQ(window.pixelBounds(), before);
        EXPECT_EQ(recorder.Interval().count(), 0);

        drag(window, {50, 19}, {30, 10});
        EXPECT_EQ(window.pixelBounds(), before.translated({30, 10}));
        EXPECT_EQ(recorder.Interval().count(), 500);
        pressEnter(window);
    });
}

TEST_F(Dialog, BackgroundPictureGivesItsSizeAndShape)
{
    setUp("shaped");
    show([](Form& window) {
        EXPECT_EQ(window.clientSize(), (Size{62, 42}));
        EXPECT_EQ(shownColor(window, {5, 5}), desktopColor);
        EXPECT_EQ(shownColor(window, {30, 20}), blue);
        window.Hide();
    });
}

TEST_F(Dialog, AdoptedFormNamesTheSection)
{
    const auto adopted = std::make_shared<Form>("HostForm");
    auto& own = adopted->add<PictureBox>("own");
    own.setVisible(true);

    std::string type = "ask";
    dialog->setForm(adopted);
    dialog->SetupDialog(type, adopted);
    EXPECT_EQ(type, "hostform");
    EXPECT_EQ(dialog->height, 42);
    EXPECT_FALSE(own.Visible());

    dialog.reset();
    EXPECT_FALSE(adopted->loaded());
}

TEST_F(Dialog, SetUpAgainOnAnAdoptedFormEmptiesItsControls)
{
    const auto adopted = std::make_shared<Form>("HostForm");
    std::string type;
    dialog->setForm(adopted);
    dialog->SetupDialog(type, adopted);
    dialog->myLB()->AddItem("old");
    dialog->myTB()->setText("old");

    dialog->SetupDialog(type, adopted);
    EXPECT_EQ(dialog->myLB()->ListCount(), 0);
    EXPECT_EQ(dialog->myTB()->Text(), "");
}

TEST_F(Dialog, ShowsNothingWithoutAFormOrASection)
{
    EXPECT_EQ(dialog->ShowModal(), "");
    EXPECT_EQ(failureOf([&] { setUp("ask | //name"); }), ErrorCode::ObjectRequired);
}

TEST_F(Dialog, EndsWhenItsOwnCommandTearsEverythingDown)
{
    const std::function<void(Form&)> triggers[] = {
        [](Form& window) {
            click(window, {170, 5});
        },
        [](Form& window) { pressKey(window, 'H', {.ctrl = true}); },
    };
    for (const auto& trigger : triggers) {
        startWithoutWritingLayout();
        dialog = engine->CreateObject<UIDialog>("dialog");
        setUp("ask");
        display.onProxy = [this](const std::string&) {
            std::exchange(dialog, nullptr)->Cleanup();
            engine->Cleanup();
        };
        show(trigger);
        EXPECT_THAT(componentForms(), IsEmpty());
    }
}

TEST_F(MessageBox, FlagsOrTextChooseTheType)
{
    const std::pair<std::optional<int>, std::string> cases[] = {
        {36, "YES"}, {1, "YES"}, {0, "OK"}, {std::nullopt, "Fine"}};
    for (const auto& [flags, button] : cases)
        EXPECT_EQ(tell("Text", {.msgButtons = flags}, pressEnter), button);
    EXPECT_EQ(globalText(globals::dialogTitle), "Test Title");
    EXPECT_EQ(componentForms().size(), 1U);

    tell("Text", {.sTitle = "DELETE bookmark"}, pressEnter);
    EXPECT_EQ(globalText(globals::dialogTitle), "Delete Bookmark");
}

TEST_F(MessageBox, NamedTypeSuppliesTheMessageWhateverItsName)
{
    dialog->setVariation("x' or '1'='1");
    EXPECT_FALSE(dialog->IsMsgBoxType());
    dialog->setVariation("it's");
    EXPECT_TRUE(dialog->IsMsgBoxType());

    std::string text;
    const ModalScript user([](Form& window) { pressKey(window, keys::escape); });
    EXPECT_EQ(dialog->ShowMsgBox(text), "Cancel");
    EXPECT_EQ(text, "About this");
}

TEST_F(MessageBox, IconAndMinimumHeightBelongToOneCall)
{
    tell("Hello", {.msgButtons = 36}, [](Form& window) {
        EXPECT_EQ(window.pixelBounds(), Rect::at({350, 300}, {300, 200}));
        EXPECT_EQ(boundsOf(window, red), Rect::at({10, 10}, {32, 32}));
        EXPECT_GE(boundsOf(window, blue).left, 45);
        pressEnter(window);
    });
    tell("Hello\r\nagain", {.msgButtons = 0, .X = 5, .Y = 7, .w = 320}, [](Form& window) {
        const int twoLines = 2 * lineHeight(Font::inPoints("", 12, false));
        EXPECT_EQ(window.pixelBounds(), Rect::at({105, 107}, {320, 10 + twoLines + 30}));
        EXPECT_TRUE(boundsOf(window, red).empty());
        EXPECT_LT(boundsOf(window, blue).left, 25);
        pressEnter(window);
    });
}

TEST_F(MessageBox, FailsForAnIconWithoutAFileOrHalfAPosition)
{
    std::string text = "Text";
    EXPECT_TRUE(failureOf([&] { return dialog->ShowMsgBox(text, {.msgButtons = 48}); }));
    EXPECT_TRUE(failureOf([&] { return dialog->ShowMsgBox(text, {.X = 5}); }));
}

} // namespace
} // namespace nelvox::test
