#include "platform/forms/form_fixture.h"
#include "support/modal_script.h"

namespace nelvox::test {

namespace {

class Input : public FormFixture {
protected:
    PictureBox& a = place(*form, "a", {10, 10, 110, 110});
    PictureBox& b = place(*form, "b", {200, 10, 300, 110});
};

TEST_F(Input, ClicksRaiseTheirEventsInOrderOnTheBoxAlone)
{
    logButtons(*form);
    logButtons(a);

    click(a, {0, 0}, MouseButton::Right);
    EXPECT_THAT(heard(), ElementsAre("a down 0,0", "a up 0,0", "a click"));

    doubleClick(a, {5, 6});
    EXPECT_THAT(heard(), ElementsAre("a down 5,6", "a up 5,6", "a click", "a down 5,6", "a double",
                                     "a up 5,6", "a click"));
}

TEST_F(Input, ReceiversShareThePointInTheScaleModeNewestFirst)
{
    a.setScaleMode(Unit::Twips);
    a.setBorderStyle(Border::Single);
    log(a.MouseDown, "old");
    on(a.MouseDown, [](MouseEvent& mouse) { mouse.X = 0; });
    log(a.MouseDown, "new");

    click(*form, {31, 21});
    EXPECT_THAT(heard(), ElementsAre("new 300,150", "old 0,150"));
}

TEST_F(Input, APressKeepsTheMouseAndIsNoClickWhenReleasedElsewhere)
{
    logButtons(a);
    logButtons(b);
    press(a, {5, 5});
    log(a.MouseMove, "a move");
    log(b.MouseMove, "b move");

    release(b, {1, 1});
    EXPECT_THAT(heard(), ElementsAre("a down 5,5", "a move 191,1", "a up 191,1", "a move 191,1"));
    moveMouse(b, {2, 2});
    EXPECT_THAT(heard(), ElementsAre("b move 2,2"));
}

TEST_F(Input, ACanvasThatThePointerLeavesGetsALastMoveOutsideIt)
{
    PictureBox& cover = place(*form, "cover", {50, 50, 80, 80});
    moveMouse(a, {5, 5});
    log(a.MouseMove, "a");
    log(cover.MouseMove, "cover");

    moveMouse(cover, {3, 3});
    leaveWindow(*form);
    EXPECT_THAT(heard(), ElementsAre("a -1,-1", "cover 3,3", "cover -1,-1"));
}

TEST_F(Input, AnExplicitCaptureEndsAtAReleaseOrWhenItsBoxIsHidden)
{
    logButtons(a);
    logButtons(b);
    a.SetCapture();
    click(b, {1, 1});
    click(b, {1, 1});
    EXPECT_THAT(heard(), ElementsAre("a down 191,1", "a up 191,1", "b down 1,1", "b up 1,1", "b click"));

    a.SetCapture();
    a.setVisible(false);
    a.SetCapture();
    EXPECT_FALSE(a.hasCapture());
}

TEST_F(Input, APressThatHidesItsBoxOrOpensAModalFormLeavesNoCapture)
{
    const auto dialog = newForm("dialog");
    logButtons(*dialog);
    on(a.MouseDown, [&] { dialog->showModal(*form); });
    on(b.MouseDown, [&] { b.setVisible(false); });
    logButtons(*form);
    log(a.MouseUp, "a up");
    log(b.MouseUp, "b up");

    const ModalScript user([](Form& shown) {
        release(shown, {1, 1});
        click(shown, {2, 2});
        shown.Hide();
    });
    press(a, {5, 5});
    click(b, {5, 5});
    click(*form, {150, 150});
    EXPECT_THAT(heard(), ElementsAre("dialog down 2,2", "dialog up 2,2", "dialog click", "form down 150,150",
                                     "form up 150,150", "form click"));
}

TEST_F(Input, AShapeCutsTheMouseAreaAndZOrderDecidesTheRest)
{
    b.setPixelBounds(a.pixelBounds());
    log(a.Click, "a");
    log(b.Click, "b");

    b.setShape(Region({0, 0, 50, 50}));
    click(b, {49, 49});
    click(b, {50, 49});
    b.setShape(Region());
    click(b, {1, 1});
    b.setShape(std::nullopt);
    click(b, {60, 60});
    a.ZOrder();
    click(b, {60, 60});
    EXPECT_THAT(heard(), ElementsAre("b", "a", "a", "b", "a"));
}

TEST_F(Input, LostFocusFollowsTheMouseDownAndNeverComesFromInsideACall)
{
    a.SetFocus();
    log(a.LostFocus, "a lost");
    logButtons(b);
    click(b, {1, 1});
    EXPECT_THAT(heard(), ElementsAre("b down 1,1", "a lost", "b up 1,1", "b click"));

    a.SetFocus();
    a.setVisible(false);
    EXPECT_TRUE(form->hasFocus());
    EXPECT_THAT(heard(), IsEmpty());
    settle();
    EXPECT_THAT(heard(), ElementsAre("a lost"));
}

TEST_F(Input, ABoxThatIsHiddenAndShownAgainWithTheFocusHasNotLostIt)
{
    a.SetFocus();
    log(a.LostFocus, "a lost");
    a.setVisible(false);
    a.setVisible(true);
    a.SetFocus();
    settle();
    EXPECT_THAT(heard(), IsEmpty());
}

TEST_F(Input, EveryKeyReachesTheFocusedBoxAfterAFormWithPreview)
{
    log(form->KeyDown, "form");
    log(a.KeyDown, "a");
    click(a, {1, 1});

    pressKey(*form, keys::tab);
    pressKey(*form, keys::left);
    form->setKeyPreview(true);
    pressKey(*form, keys::f4, {.alt = true});
    typeText(*form, "n!");
    EXPECT_THAT(heard(), ElementsAre("a 9", "a 37", "form alt 115", "a alt 115", "form 78", "a 78", "form 49",
                                     "a 49"));
}

TEST_F(Input, ADraggedBoxFollowsThePointerReturnsAndIsDroppedOnItsContainer)
{
    on(a.MouseDown, [&] { a.beginDrag(); });
    logButtons(a);
    on(form->DragDrop, [&](const DropEvent& drop) {
        events.push_back("drop " + drop.Source.Name() + " " + numberText(drop.X) + "," + numberText(drop.Y));
    });

    press(*form, {15, 15});
    moveMouse(*form, {215, 45});
    EXPECT_EQ(a.pixelBounds().origin(), (Point{210, 40}));
    release(*form, {215, 45});
    EXPECT_EQ(a.pixelBounds().origin(), (Point{10, 10}));
    EXPECT_THAT(heard(), ElementsAre("a down 5,5", "drop a 215,45"));
}

TEST_F(Input, ACaptionRaisesNoMouseEventsAndDragsTheForm)
{
    Rect announced;
    WindowProcedure usual;
    usual = form->setWindowProcedure([&](Form& target, const WindowMessage& message) {
        if (message.uMsg == MessageId::Moving)
            announced = message.bounds;
        if (message.uMsg == MessageId::NcHitTest && message.lParam >> 16 < target.screenBounds().top + 8)
            return static_cast<std::int32_t>(HitArea::Caption);
        return usual(target, message);
    });
    logButtons(*form);

    drag(*form, {150, 7}, {40, -30});
    EXPECT_EQ(form->pixelBounds(), Rect::at({140, 20}, {400, 300}));
    EXPECT_EQ(announced, form->pixelBounds());
    EXPECT_THAT(heard(), IsEmpty());

    on(form->MouseDown, [&] {
        form->SendMessage({MessageId::NcLButtonDown, static_cast<int>(HitArea::Caption)});
    });
    drag(*form, {150, 200}, {5, 5});
    EXPECT_EQ(form->pixelBounds().origin(), (Point{145, 25}));
    EXPECT_THAT(heard(), ElementsAre("form down 150,200"));
    form->setWindowProcedure(usual);
}

TEST_F(Input, AnyReceiverMayDestroyTheFormThatRaisesItsEvent)
{
    for (int when = 0; when < 8; ++when) {
        auto doomed = newForm("doomed");
        auto& box = place(*doomed, "box", {0, 0, 50, 50});
        auto& list = place<ListBox>(box, "list", {20, 0, 50, 50});
        auto& text = place<TextBox>(*doomed, "text", {60, 0, 160, 30});
        list.AddItem("one");
        doomed->Show();

        const auto destroy = [&] {
            if (const auto last = std::exchange(doomed, nullptr))
                last->unload();
            DoEvents();
        };
        switch (when) {
        case 0: on(box.MouseMove, destroy); break;
        case 1: on(box.MouseDown, destroy); break;
        case 2: on(box.MouseUp, destroy); break;
        case 3: on(box.DblClick, destroy); break;
        case 4: on(list.Click, destroy); break;
        case 5: on(list.DblClick, destroy); break;
        case 6: on(text.KeyDown, destroy); break;
        default: on(text.Change, destroy); break;
        }

        // Only under a running loop does the toolkit really delete its widgets.
        callLater([&] {
            if (when < 6) {
                doubleClick(box, {when < 4 ? 5 : 30, 8});
            } else {
                text.SetFocus();
                typeText(text, "ab");
            }
            Application::quit();
        });
        Application::run();
        EXPECT_EQ(doomed, nullptr) << when;
    }
}

TEST_F(Input, AListBoxRaisesClickForANewEntryAndObeysItsKeyReceivers)
{
    auto& list = place<ListBox>(*form, "list", {0, 150, 200, 300});
    for (const char* entry : {"one", "two", "three"})
        list.AddItem(entry);
    on(list.Click, [&] { events.push_back("click " + list.Text()); });
    log(list.DblClick, "double");

    list.SetFocus();
    EXPECT_EQ(list.ListIndex(), ListBox::noSelection);
    doubleClick(list, {20, 8});
    pressKey(list, keys::down);
    on(list.KeyDown, [](KeyEvent& key) { key.KeyCode = 0; });
    pressKey(list, keys::down);
    typeText(list, "o");
    list.setListIndex(1);
    list.setListIndex(2);
    list.setListIndex(ListBox::noSelection);
    list.Clear();
    EXPECT_THAT(heard(), ElementsAre("click one", "double", "click two", "click three", "click "));
}

TEST_F(Input, ATextBoxHasTheFocusWhenItsFormIsShownAndKeepsItAtAPressOnTheForm)
{
    const auto dialog = newForm("dialog");
    auto& text = place<TextBox>(*dialog, "text", {0, 0, 200, 30});
    auto& list = place<ListBox>(*dialog, "list", {0, 40, 200, 90});
    on(text.Change, [&] { events.push_back(text.Text()); });
    on(text.KeyPress, [](char32_t& character) { character = character == 'x' ? 0 : character; });
    dialog->Show();

    typeText(*dialog, "Cx");
    pressKey(*dialog, 'N', {.alt = true});
    click(*dialog, {300, 200});
    typeText(*dialog, "é");
    EXPECT_THAT(heard(), ElementsAre("C", "Cé"));
    pressKey(*dialog, keys::tab);
    EXPECT_TRUE(list.hasFocus());
}

} // namespace

} // namespace nelvox::test
