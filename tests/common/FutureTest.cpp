/*
 * Checks a one-shot signal with queued actions: Continue holds an action until Signal or Dispose,
 * and runs it at once when the signal has already been given. The fixture's Log makes actions that
 * append a text to a shared log, so comparing the log shows both which actions ran and in what
 * order.
 */
#include "common/Future.h"
#include "common/FutureExtensions.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

class FutureTest : public ::testing::Test {
protected:
    std::function<void()> Log(const std::string& text)
    {
        return [this, text] { log.push_back(text); };
    }

    std::shared_ptr<Future> future = std::make_shared<Future>();
    std::vector<std::string> log;
};

TEST_F(FutureTest, QueuedActionsRunAtSignalInOrderAndLaterOnesAtOnce)
{
    Continue(future, Log("first"));
    Continue(future, Log("second"));
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(future->CanSignal());

    future->Signal();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(future->CanSignal());

    Continue(future, Log("late"));
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "late"}));

    // Neither call runs the three actions again, so Signal may be repeated and followed by
    // Dispose.
    future->Signal();
    future->Dispose();
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(FutureTest, DisposeSignals)
{
    Continue(future, Log("ran"));
    future->Dispose();
    EXPECT_EQ(log, (std::vector<std::string>{"ran"}));
    EXPECT_FALSE(future->CanSignal());
}

TEST_F(FutureTest, ActionQueuedWhileSignallingRunsAtOnceInsideTheQueuingAction)
{
    Continue(future, [this] {
        log.push_back("outer begins");
        // The future already counts as signalled while its actions run, so the nested action is
        // not put behind "second queued" but runs here, before "outer ends".
        Continue(future, Log("nested"));
        log.push_back("outer ends");
    });
    Continue(future, Log("second queued"));

    future->Signal();

    EXPECT_EQ(log, (std::vector<std::string>{"outer begins", "nested", "outer ends", "second queued"}));
}

TEST_F(FutureTest, FailingActionStopsTheRestButTheFutureStaysSignalled)
{
    Continue(future, [] { throw std::runtime_error("broken"); });
    Continue(future, Log("after"));

    EXPECT_THROW(future->Signal(), std::runtime_error);
    EXPECT_FALSE(future->CanSignal());
    // The exception left Signal before "after" was reached, and this second call does not resume
    // the queue, so that action never runs.
    future->Signal();
    EXPECT_TRUE(log.empty());
}

TEST_F(FutureTest, NoFutureRunsTheActionAtOnceAndNoActionIsIgnored)
{
    Continue(std::shared_ptr<Future>(), Log("no future"));
    Continue(future, nullptr);
    future->Signal();

    EXPECT_EQ(log, (std::vector<std::string>{"no future"}));
}

TEST_F(FutureTest, ActionGivenAtConstructionIsQueuedFirst)
{
    auto made = std::make_shared<Future>(Log("constructor"));
    Continue(made, Log("continued"));
    EXPECT_TRUE(log.empty());

    made->Signal();
    EXPECT_EQ(log, (std::vector<std::string>{"constructor", "continued"}));
}

} // namespace
