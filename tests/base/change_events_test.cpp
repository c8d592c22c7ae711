#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/change_events.h"

namespace {
struct Tick {
    int N = 0;
};
struct Needed {
    static constexpr const char* What = "a needed change";
};
}  // namespace

TEST(Change_Events, AListenerHearsWhileItHoldsItsSubscription) {
    std::vector<int> heard;
    std::optional<Subscription> held = Subscribe<Tick>([&](const Tick& t) { heard.push_back(t.N); });
    Subscription moved;
    Announce(Tick{1});
    moved = std::move(*held);
    held.reset();  // the moved-from one cancels nothing
    Announce(Tick{2});
    EXPECT_TRUE(moved.Active());
    moved.Cancel();
    Announce(Tick{3});
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));
    EXPECT_EQ(Listener_Count(typeid(Tick)), 0);
}

TEST(Change_Events, AHandlerMayEndAnotherListenerOrStartOneDuringADelivery) {
    std::vector<std::string> heard;
    std::optional<Subscription> second, late;
    Subscription first = Subscribe<Tick>([&](const Tick& t) {
        heard.push_back("first " + std::to_string(t.N));
        second.reset();
        if (!late) late = Subscribe<Tick>([&](const Tick& u) { heard.push_back("late " + std::to_string(u.N)); });
    });
    second = Subscribe<Tick>([&](const Tick&) { heard.push_back("second"); });
    Announce(Tick{1});
    Announce(Tick{2});
    EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "first 2", "late 2"}));
}

TEST(Change_Events, ARequiredChangeWithoutAListenerIsAFault) {
    EXPECT_THROW(Require(Needed{}), No_Listener);
    int taken = 0;
    {
        Subscription s = Subscribe<Needed>([&](const Needed&) { ++taken; });
        Require(Needed{});
    }
    EXPECT_EQ(taken, 1);
    EXPECT_THROW(Require(Needed{}), No_Listener);

    Subscription stale = Subscribe<Needed>([&](const Needed&) { ++taken; });
    Reset_Subscriptions();
    EXPECT_FALSE(stale.Active());
    EXPECT_THROW(Require(Needed{}), No_Listener);
}
