/*
 * Pins down what handlers may do to an event, above all while it is being raised: remove
 * themselves or others, add new ones, even destroy the event. A raise works through the
 * registrations present when it began, so such changes show only in the next raise. Handles remove
 * one registration each and may outlive the event.
 */
#include "platform/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class EventTest : public ::testing::Test {
protected:
    Event<int> event;
    std::vector<std::string> calls;
};

TEST_F(EventTest, HandlersRunInTheOrderAdded)
{
    event.Add([&](int v) { calls.push_back("a" + std::to_string(v)); });
    event.Add([&](int v) { calls.push_back("b" + std::to_string(v)); });
    event.Raise(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b7"}));
}

TEST_F(EventTest, HandleRemovesExactlyItsRegistration)
{
    auto first = event.Add([&](int) { calls.push_back("same"); });
    event.Add([&](int) { calls.push_back("same"); });
    first.Remove();
    // A second removal does nothing; in particular it must not take the other, identical handler.
    first.Remove();
    event.Raise(0);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(EventTest, RaiseWalksTheHandlersRegisteredWhenItBegan)
{
    // A few handlers are copied one way and many another: both must keep
    // to the registrations the raise began with.
    for (int before : {0, 3, 6}) {
        SCOPED_TRACE(before);
        Event<int> raised;
        std::vector<std::string> seen;
        for (int i = 0; i < before; ++i)
            raised.Add([&](int) { seen.push_back("before"); });
        // Declared ahead of the handler that captures it by reference and given its value only
        // after that handler is added, but before the raise.
        Event<int>::Handle second;
        // With no earlier handlers, the first raise gives "first", "second": the removed one still
        // runs and the late one waits. The second raise gives "first", "late", and the further
        // "late" added during it waits in turn.
        raised.Add([&](int) {
            seen.push_back("first");
            second.Remove();
            raised.Add([&](int) { seen.push_back("late"); });
        });
        second = raised.Add([&](int) { seen.push_back("second"); });
        raised.Raise(0);
        std::vector<std::string> expected(std::size_t(before), "before");
        expected.insert(expected.end(), {"first", "second"});
        EXPECT_EQ(seen, expected);
        seen.clear();
        raised.Raise(0);
        expected.assign(std::size_t(before), "before");
        expected.insert(expected.end(), {"first", "late"});
        EXPECT_EQ(seen, expected);
    }
}

TEST_F(EventTest, HandlerThatRemovesItselfDoesNotStopTheOthers)
{
    // Captured by reference, since the handle exists only once Add has returned.
    Event<int>::Handle self;
    self = event.Add([&](int) {
        calls.push_back("once");
        self.Remove();
    });
    event.Add([&](int) { calls.push_back("other"); });
    event.Raise(0);
    event.Raise(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "other", "other"}));
}

TEST_F(EventTest, HandleThatOutlivesItsEventDoesNothing)
{
    Event<int>::Handle handle;
    {
        Event<int> shortLived;
        handle = shortLived.Add([](int) {});
        EXPECT_TRUE(handle.Active());
    }
    EXPECT_FALSE(handle.Active());
    // Must not reach into the destroyed event.
    handle.Remove();
}

TEST_F(EventTest, HandlerMayDestroyTheObjectThatOwnsTheEvent)
{
    struct Owner {
        Event<int> Changed;
    };
    auto owner = std::make_unique<Owner>();
    owner->Changed.Add([&](int) {
        // Destroys the event in the middle of its raise. This handler still uses its captures on
        // the next line, and the second one has yet to run, so the raise must keep both alive by
        // itself.
        owner.reset();
        calls.push_back("dropped");
    });
    owner->Changed.Add([&](int) { calls.push_back("still called"); });
    owner->Changed.Raise(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"dropped", "still called"}));
}
