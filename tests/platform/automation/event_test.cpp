#include "nelvox/platform/automation/event.h"

#include "support/failure.h"

#include <gtest/gtest.h>

namespace nelvox::test {
namespace {

TEST(Event, ReceiversRunNewestFirstAndAFailureStopsOnlyItsOwn)
{
    std::string reported;
    setUnhandledErrorHandler([&](const std::exception& error) { reported = error.what(); });
    Event<std::string&> event;
    const auto oldest = event.subscribe([](std::string& log) { log += "old"; });
    const auto failing = event.subscribe([](std::string&) { throw Error(ErrorCode::Overflow); });
    const auto newest = event.subscribe([](std::string& log) { log += "new "; });

    std::string log;
    event.raise(log);

    EXPECT_EQ(log, "new old");
    EXPECT_EQ(reported, "Overflow");
    setUnhandledErrorHandler({});
}

TEST(Event, AReceiverThatLeavesOrJoinsMeanwhileIsNotCalled)
{
    Event<> event;
    int calls = 0;
    auto leaving = event.subscribe([] { FAIL(); });
    Subscription changing;
    Subscription joining;
    changing = event.subscribe([&] {
        ++calls;
        leaving.reset();
        changing.reset();
        event.raise();
        joining = event.subscribe([] { FAIL(); });
    });

    event.raise();

    EXPECT_EQ(calls, 1);
}

struct Listener : Object {
    Event<> event;
    Subscriptions subscriptions;
};

TEST(Event, AReceiverThatDropsItsOwnOwnerLivesUntilItReturns)
{
    auto listener = std::make_shared<Listener>();
    const WeakRef<Listener> watched = *listener;
    listener->subscriptions.add(listener->event, *listener, [&](Listener&) {
        listener.reset();
        EXPECT_TRUE(watched);
    });

    watched->event.raise();

    EXPECT_EQ(failureOf([&] { return watched->keepAlive(); }), ErrorCode::ObjectNotSet);
}

} // namespace
} // namespace nelvox::test
