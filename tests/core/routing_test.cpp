#include "nelvox/core/mouse_router.h"
#include "nelvox/platform/forms/form.h"

#include "support/application.h"

#include <gtest/gtest.h>

#include <utility>

namespace nelvox::test {
namespace {

/// Takes the events between two x positions, and logs each one that it is offered.
struct Strip : UIObject {
    bool answer(const MouseEvent& event)
    {
        *log += ID();
        if (onEvent)
            onEvent();
        return event.point().x >= left && event.point().x < right;
    }

    bool MouseMove(const MouseEvent& event) override { return answer(event); }
    bool MouseDown(const MouseEvent& event) override { return answer(event); }
    bool MouseUp(const MouseEvent& event) override { return answer(event); }

    std::string* log = nullptr;
    int left = 0;
    int right = 0;
    std::function<void()> onEvent;
};

class Routing : public testing::Test {
    std::string log_;

protected:
    Routing()
    {
        requireApplication();
        form = std::make_shared<Form>("form");
        form->setScaleMode(Unit::Pixels);
    }

    Strip& add(const std::string& id, int left, int right)
    {
        auto strip = std::make_shared<Strip>();
        strip->setID(id);
        strip->log = &log_;
        strip->left = left;
        strip->right = right;
        list.Add(strip, id);
        return *strip;
    }

    MouseEvent& at(float x) { return event = {.X = x, .Y = 30}; }
    std::string offered() { return std::exchange(log_, {}); }

    std::shared_ptr<Form> form;
    WidgetList list;
    MouseRouter router{list};
    MouseEvent event;
    Strip& a = add("a", 0, 20);
    Strip& b = add("b", 10, 30);
    Strip& c = add("c", 40, 50);
};

TEST_F(Routing, ThePressGoesToTheTopmostTakerWhichGetsTheReleaseFirst)
{
    form->setScaleMode(Unit::Twips);
    EXPECT_EQ(router.press(*form, at(15 * 15)).get(), &b);
    EXPECT_EQ(offered(), "cb");
    EXPECT_EQ(event.point(), (Point{0, 0}));

    EXPECT_EQ(router.release(*form, at(15 * 15)).get(), &b);
    EXPECT_EQ(offered(), "b");
    EXPECT_EQ(event.point(), (Point{15 * 15, 30}));
}

TEST_F(Routing, AReleaseOnAnotherObjectIsNoClick)
{
    router.press(*form, at(5));
    offered();

    EXPECT_EQ(router.release(*form, at(45)), nullptr);
    EXPECT_EQ(offered(), "ac");
    EXPECT_EQ(event.point(), (Point{0, 0}));
    EXPECT_EQ(router.pressedWidget(), nullptr);
}

TEST_F(Routing, TheLowestTakerOfAMoveKeepsTheNextOneToItself)
{
    router.move(*form, at(15));
    EXPECT_EQ(offered(), "cba");
    EXPECT_EQ(event.point(), (Point{0, 9}));

    router.move(*form, at(16));
    EXPECT_EQ(offered(), "a");
    EXPECT_EQ(event.point(), (Point{16, 30}));

    router.move(*form, at(45));
    EXPECT_EQ(offered(), "acba");
    EXPECT_EQ(router.hoverWidget().get(), &c);
}

TEST_F(Routing, AContainerCanGiveEveryMoveToAllAndKeepTheCoordinates)
{
    MouseRouter plain(list,
                      {.moves = MouseRules::Moves::ToAll, .coordinates = MouseRules::Coordinates::Kept});
    plain.move(*form, at(15));
    plain.move(*form, at(15));

    EXPECT_EQ(offered(), "cbacba");
    EXPECT_EQ(event.point(), (Point{15, 30}));
}

TEST_F(Routing, AFailingObjectHasNotTakenTheEventUnlessTheContainerSaysSo)
{
    MouseRouter forgiving(list, {.failedRelease = MouseRules::FailedRelease::Taken});
    forgiving.press(*form, at(15));
    b.onEvent = [] { throw Error(ErrorCode::TypeMismatch); };

    EXPECT_EQ(forgiving.release(*form, at(15)).get(), &b);
    EXPECT_EQ(router.press(*form, at(15)).get(), &a);
}

TEST_F(Routing, ACommandThatReplacesTheListEndsThePass)
{
    c.onEvent = [this] {
        list.Cleanup();
        add("new", 0, 100);
    };

    EXPECT_EQ(router.press(*form, at(15)), nullptr);
    EXPECT_EQ(offered(), "c");
}

} // namespace
} // namespace nelvox::test
