/*
 * Checks how an event calls its handlers, above all when they change the list while it is being
 * raised. A removal takes effect at once for handlers whose turn has not come, while an added
 * handler waits for the next raise.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"

using engine::Event;
using engine::HandlerId;

TEST(Event, HandlersRunInSubscriptionOrder) {
    Event<int> e;
    std::vector<std::string> calls;
    e.Add([&](int v) { calls.push_back(std::string("a").append(std::to_string(v))); });
    e.Add([&](int v) { calls.push_back(std::string("b").append(std::to_string(v))); });
    e.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1"}));
}

TEST(Event, HandlerMayRemoveItselfAndAddOthersWhileRaised) {
    Event<> e;
    std::vector<std::string> calls;
    // Declared before Add because the handler captures it by reference; it reads the id only
    // during Invoke, when the assignment is done.
    HandlerId self = 0;
    self = e.Add([&] {
        calls.push_back("once");
        e.Remove(self);
        e.Add([&] { calls.push_back("added"); });
    });
    HandlerId later = e.Add([&] { calls.push_back("removed-before-its-turn"); });
    e.Add([&] { e.Remove(later); });  // runs after `later`, so `later` still ran this time
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "removed-before-its-turn"}));
    calls.clear();
    // The first two handlers are gone by now, and the third removes an id that no longer exists,
    // which does no harm.
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"added"}));
}

TEST(Event, RemovedDuringRaiseIsNotCalledAndRemoveReportsUnknownIds) {
    Event<> e;
    int calls = 0;
    HandlerId second = 0;
    e.Add([&] { e.Remove(second); });
    second = e.Add([&] { ++calls; });
    e.Invoke();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(e.Remove(second));
    EXPECT_TRUE(e.Empty() == false);
    e.Clear();
    EXPECT_TRUE(e.Empty());
}
