#include "platform/EventLoop.h"
#include "platform/Timer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

class EventLoopTest : public ::testing::Test {
protected:
    void SetUp() override { EventLoop::Reset(); }
    void TearDown() override { EventLoop::Reset(); }

    static EventLoop& Loop() { return EventLoop::Instance(); }

    std::shared_ptr<Timer> Logged(const std::string& name, int interval)
    {
        auto timer = Timer::Create(interval);
        timer->Tick.Add([this, name] { log.push_back(name + "@" + std::to_string(Loop().Now())); });
        return timer;
    }

    std::vector<std::string> log;
};

TEST_F(EventLoopTest, AdvanceRunsEveryDueTickInTimeOrder)
{
    auto a = Logged("a", 30);
    auto b = Logged("b", 50);
    a->Start();
    b->Start();
    Loop().Advance(150);
    EXPECT_EQ(log, (std::vector<std::string>{"a@30", "b@50", "a@60", "a@90", "b@100", "a@120", "a@150", "b@150"}));
    EXPECT_EQ(Loop().Now(), 150);
}

TEST_F(EventLoopTest, TimersDueAtTheSameTimeTickInTheOrderStarted)
{
    auto late = Logged("late", 10);
    auto early = Logged("early", 10);
    early->Start();
    late->Start();
    Loop().Advance(20);
    EXPECT_EQ(log, (std::vector<std::string>{"early@10", "late@10", "early@20", "late@20"}));
}

TEST_F(EventLoopTest, ATimerStartedDuringAdvanceTicksInTheSameAdvance)
{
    auto second = Logged("second", 20);
    auto first = Logged("first", 100);
    first->Tick.Add([&] {
        first->Stop();
        second->Start();
    });
    first->Start();
    Loop().Advance(150);
    EXPECT_EQ(log, (std::vector<std::string>{"first@100", "second@120", "second@140"}));
}

TEST_F(EventLoopTest, ATimerStoppedByAnotherDuringAdvanceTicksNoMore)
{
    auto victim = Logged("victim", 10);
    auto killer = Logged("killer", 25);
    killer->Tick.Add([&] { victim->Stop(); });
    victim->Start();
    killer->Start();
    Loop().Advance(100);
    EXPECT_EQ(
        log, (std::vector<std::string>{"victim@10", "victim@20", "killer@25", "killer@50", "killer@75", "killer@100"}));
}

TEST_F(EventLoopTest, KeepsAStartedTimerAliveUntilItStops)
{
    std::weak_ptr<Timer> weak;
    int ticks = 0;
    {
        auto timer = Timer::Create(10);
        timer->Tick.Add([&ticks, w = std::weak_ptr(timer)] {
            if (++ticks == 2)
                w.lock()->Stop();
        });
        timer->Start();
        weak = timer;
    }
    EXPECT_FALSE(weak.expired());
    Loop().Advance(100);
    EXPECT_EQ(ticks, 2);
    EXPECT_TRUE(weak.expired());
}

TEST_F(EventLoopTest, TimeOnlyMovesForwardAndTellsTheNextTick)
{
    EXPECT_EQ(Loop().NextDue(), std::nullopt);
    auto timer = Logged("t", 40);
    Loop().Advance(5);
    timer->Start();
    EXPECT_EQ(Loop().NextDue(), 45);
    Loop().AdvanceTo(3);
    EXPECT_EQ(Loop().Now(), 5);
    Loop().AdvanceTo(45);
    EXPECT_EQ(Loop().NextDue(), 85);
    EXPECT_EQ(log, (std::vector<std::string>{"t@45"}));
}

// A timer whose last three ticks changed nothing seen is quiet: the loop need
// not wake for it before a quarter of a second has gone by, while other timers
// are woken for on time. Gathered ticks still run each at its own time and in
// order with the others. A tick that is seen watches every timer again; input
// watches a quiet timer for one tick, which may wait a little for more input.
TEST_F(EventLoopTest, QuietTimersWaitToRunTogether)
{
    bool seen = false;
    Loop().SetTickSeen([&] { return std::exchange(seen, false); });
    auto quiet = Logged("q", 30);
    auto loud = Timer::Create(100);
    loud->Tick.Add([&] {
        log.push_back("loud@" + std::to_string(Loop().Now()));
        seen = true;
    });
    quiet->Start();
    EXPECT_EQ(Loop().NextWake(), 30) << "a new timer is watched";
    Loop().AdvanceTo(90);
    EXPECT_EQ(Loop().NextWake(), 90 + EventLoop::QuietGatherMs) << "three unseen ticks";
    EXPECT_EQ(Loop().NextDue(), 120) << "what is due does not change";

    loud->Start();
    EXPECT_EQ(Loop().NextWake(), 190) << "another timer is woken for on time";
    log.clear();
    Loop().AdvanceTo(190);
    EXPECT_EQ(log, (std::vector<std::string>{"q@120", "q@150", "q@180", "loud@190"}));
    EXPECT_EQ(Loop().NextWake(), 210) << "the loud tick was seen: all are watched again";

    loud->Stop();
    Loop().AdvanceTo(270);
    EXPECT_EQ(Loop().NextWake(), 270 + EventLoop::QuietGatherMs);
    Loop().Stir();
    EXPECT_EQ(Loop().NextWake(), 270 + EventLoop::StirGatherMs) << "after input the next tick is woken for soon";
    EXPECT_EQ(Loop().NextDue(), 300);
    Loop().AdvanceTo(310); // more input, once the tick is due
    EXPECT_EQ(log.back(), "q@300");
    EXPECT_EQ(Loop().NextWake(), 310 + EventLoop::QuietGatherMs) << "unseen, it is quiet again at once";

    seen = true; // changed by input, between ticks
    Loop().AdvanceTo(330);
    EXPECT_EQ(Loop().NextWake(), 330 + EventLoop::QuietGatherMs) << "what input changed is no tick's doing";

    // Input that reveals what the quiet timer changes: its next tick is seen
    // and every timer is watched again.
    Loop().Stir();
    quiet->Tick.Add([&] { seen = true; });
    EXPECT_EQ(Loop().NextWake(), 330 + EventLoop::StirGatherMs);
    log.clear();
    Loop().AdvanceTo(330 + EventLoop::StirGatherMs); // no more input came
    EXPECT_EQ(log, (std::vector<std::string>{"q@360", "q@390", "q@420"})) << "each at its own time";
    EXPECT_EQ(Loop().NextWake(), 450) << "seen: woken for on time";
    Loop().SetTickSeen(nullptr);
}
