/*
 * Checks when a timer ticks, using the event loop's virtual clock instead of real waiting. Advance
 * moves the clock and runs the ticks that fall due on the way, with Now giving each tick's own
 * time inside its handlers. The loop is one shared instance, so the fixture resets it before and
 * after each test to start from time zero with no timers left over.
 */
#include "platform/Timer.h"
#include "platform/EventLoop.h"

#include <gtest/gtest.h>

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override { EventLoop::Reset(); }
    void TearDown() override { EventLoop::Reset(); }

    static EventLoop& Loop() { return EventLoop::Instance(); }

    // Logs the virtual time of every tick of the timer.
    void Record(const std::shared_ptr<Timer>& timer)
    {
        timer->Tick.Add([this] { ticks.push_back(Loop().Now()); });
    }

    std::vector<std::int64_t> ticks;
};

TEST_F(TimerTest, IsCreatedStopped)
{
    auto timer = Timer::Create(10);
    Record(timer);
    EXPECT_FALSE(timer->Enabled());
    Loop().Advance(1000);
    EXPECT_TRUE(ticks.empty());
}

TEST_F(TimerTest, FirstTickComesOneFullIntervalAfterStart)
{
    auto timer = Timer::Create(100);
    Record(timer);
    Loop().Advance(30);
    timer->Start();
    EXPECT_TRUE(timer->Enabled());
    Loop().Advance(99);
    EXPECT_TRUE(ticks.empty());
    Loop().Advance(1);
    Loop().Advance(250);
    // Started at 30, so the first tick is due at 130. The clock ends at 30 + 99 + 1 + 250 = 380,
    // short of the next tick at 430.
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{130, 230, 330}));
}

TEST_F(TimerTest, StartOnARunningTimerDoesNothing)
{
    auto timer = Timer::Create(100);
    Record(timer);
    timer->Start();
    Loop().Advance(60);
    timer->Start();
    timer->SetEnabled(true);
    Loop().Advance(150);
    // Had the second start at 60 begun a new interval, the first tick would have come at 160.
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{100, 200}));
}

TEST_F(TimerTest, StartingAgainAfterStopBeginsAFreshInterval)
{
    auto timer = Timer::Create(100);
    Record(timer);
    timer->Start();
    Loop().Advance(150);
    timer->Stop();
    timer->Stop();
    Loop().Advance(100);
    timer->Start();
    Loop().Advance(100);
    // Stopped at 150, halfway to the next tick, and started again at 250. The 50 left over are
    // forgotten: the tick comes at 350, not 300.
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{100, 350}));
}

TEST_F(TimerTest, EnabledFlagReadsAndSetsWhetherItRuns)
{
    auto timer = Timer::Create(50);
    Record(timer);
    timer->SetEnabled(true);
    EXPECT_TRUE(timer->Enabled());
    Loop().Advance(50);
    timer->SetEnabled(false);
    EXPECT_FALSE(timer->Enabled());
    Loop().Advance(500);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{50}));
}

TEST_F(TimerTest, HandlersRunInTheOrderAdded)
{
    auto timer = Timer::Create(10);
    std::vector<std::string> calls;
    timer->Tick.Add([&] { calls.push_back("first"); });
    timer->Tick.Add([&] { calls.push_back("second"); });
    timer->Start();
    Loop().Advance(20);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "first", "second"}));
}

TEST_F(TimerTest, AHandlerMayStopItsOwnTimer)
{
    auto timer = Timer::Create(33);
    int count = 0;
    timer->Tick.Add([&] {
        if (++count == 3)
            timer->Stop();
    });
    Record(timer);
    timer->Start();
    Loop().Advance(10000);
    // The recorder was added after the handler that stops the timer, yet 99 is logged: stopping
    // does not cut short the handlers of the tick in progress.
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{33, 66, 99}));
    EXPECT_FALSE(timer->Enabled());
}

TEST_F(TimerTest, AHandlerMayRestartItsOwnTimer)
{
    auto timer = Timer::Create(100);
    Record(timer);
    timer->Tick.Add([&] {
        // Stopping comes first because Start does nothing on a running timer. The new interval
        // counts from the current tick, so 100 is followed by 130.
        timer->Stop();
        timer->SetInterval(30);
        timer->Start();
    });
    timer->Start();
    Loop().Advance(200);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{100, 130, 160, 190}));
}

TEST_F(TimerTest, IntervalIsSetBeforeStarting)
{
    auto timer = Timer::Create();
    Record(timer);
    timer->SetInterval(600);
    timer->Start();
    Loop().Advance(1200);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{600, 1200}));
}
