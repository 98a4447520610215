/*
 * Checks a pair of integers that is eased towards its latest target, driven by a simulated clock.
 * The first input goes straight out; a later one waits for a step timer that outputs a value every
 * 33 ms and then reports arrival. A step covers a sixth of what is left, and once less than 2 is
 * left the next step takes the target itself. The fixture adds up outputs and arrivals over a
 * whole test, so tests clear the list or compare with an earlier count.
 */
#include "toolkit/NumericEmitter.h"

#include "platform/EventLoop.h"
#include "platform/Headless.h"
#include "toolkit/Timings.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using Pair = std::pair<int, int>;

class NumericEmitterTest : public ::testing::Test {
protected:
    HeadlessDriver driver;
    std::vector<Pair> outputs;
    int completions = 0;

    // The handlers capture the fixture, so an emitter from here must not outlive the test.
    // InputComplete is subscribed before the first input, which is what lets that input's
    // completion be counted.
    std::shared_ptr<NumericEmitter> Make()
    {
        auto e = NumericEmitter::Of([this](int x, int y) { outputs.emplace_back(x, y); });
        e->InputComplete.Add([this] { ++completions; });
        return e;
    }

    // Ticks until the emitter has arrived (or a generous limit), one step at a time.
    int RunToArrival()
    {
        // Arrival shows as a change in the running count. Without one the loop gives up and
        // returns 1000, which fails the tick checks instead of hanging.
        int before = completions;
        int ticks = 0;
        while (completions == before && ticks < 1000) {
            driver.Advance(Timings::TweenStepMs);
            ++ticks;
        }
        return ticks;
    }

    std::vector<int> Xs() const
    {
        std::vector<int> xs;
        for (auto [x, y] : outputs)
            xs.push_back(x);
        return xs;
    }
};

TEST_F(NumericEmitterTest, FirstInputIsOutputAtOnceWithItsCompletion)
{
    auto e = Make();
    e->Input(5, 7);
    EXPECT_EQ(outputs, (std::vector<Pair>{{5, 7}}));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(EventLoop::Instance().RunningTimers(), 0u);
}

// From 0 to 100 the steps reach 16.67, 30.56 and 42.13, output as 16, 30 and 42. Easing from the
// rounded 30 would give 41.67 and so 41, which is why the fraction has to be carried between
// steps. After 22 steps 1.81 is left, so the 23rd jumps from 98 to 100.
TEST_F(NumericEmitterTest, EasesBySixthsAndTakesTheTargetExactly)
{
    struct Case {
        int from, to;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {0, 100, {16, 30, 42, 51, 59, 66, 72, 76, 80, 83, 86, 88, 90, 92, 93, 94, 95, 96, 96, 97, 97, 98, 100}},
        {100, 0, {83, 69, 57, 48, 40, 33, 27, 23, 19, 16, 13, 11, 9, 7, 6, 5, 4, 3, 3, 2, 2, 1, 0}},
        // Rounded down, away from zero, on the way to a negative target.
        {0, -100, {-17, -31, -43, -52, -60, -67, -73, -77, -81, -84, -87, -89,
                   -91, -93, -94, -95, -96, -97, -97, -98, -98, -99, -100}},
        {0, 2, {0, 2}},
        {0, 1, {1}},
        {0, 0, {0}},
    };
    for (const auto& k : cases) {
        outputs.clear();
        auto e = Make();
        e->Input(k.from, 0);
        outputs.clear();
        e->Input(k.to, 0);
        EXPECT_TRUE(outputs.empty()) << "a later target waits for the first step";
        int before = completions;
        RunToArrival();
        EXPECT_EQ(Xs(), k.expected) << k.from << " -> " << k.to;
        EXPECT_EQ(completions, before + 1);
        EXPECT_EQ(EventLoop::Instance().RunningTimers(), 0u);
    }
}

// The tick count is the number of steps until less than 2 remains, plus one to land. A distance of
// exactly 2 is not yet short enough: it eases to 0.33, leaving 1.67, and lands on the second tick,
// while 1 lands on the first.
TEST_F(NumericEmitterTest, MoveLengthsTakeTheirNumberOfTicks)
{
    struct Case {
        int x, y, ticks;
    };
    const Case cases[] = {
        {100, 0, 23},
        {70, 0, 21},
        {30, 0, 16},
        {600, 0, 33},
        {0, -70, 21},
        {1, 0, 1},
        {2, 0, 2},
        // The test is on the combined distance: along the diagonal each axis is
        // below 2 for two more ticks before the pair is taken.
        {12, 0, 11},
        {12, 12, 13},
    };
    for (const auto& k : cases) {
        auto e = Make();
        e->Input(0, 0);
        e->Input(k.x, k.y);
        auto start = driver.Now();
        EXPECT_EQ(RunToArrival(), k.ticks) << k.x << "," << k.y;
        EXPECT_EQ(driver.Now() - start, k.ticks * 33);
        EXPECT_EQ(outputs.back(), (Pair{k.x, k.y}));
    }
}

// On each axis 1.94 is left after ten steps, but that is 2.74 along the diagonal, so easing goes
// on. After twelve steps 1.35 and 1.90 are left, and the thirteenth goes from 10 straight to 12.
TEST_F(NumericEmitterTest, BothCoordinatesMoveAlongOneLine)
{
    auto e = Make();
    e->Input(0, 0);
    outputs.clear();
    e->Input(12, 12);
    RunToArrival();
    EXPECT_EQ(outputs, (std::vector<Pair>{{2, 2},
                                          {3, 3},
                                          {5, 5},
                                          {6, 6},
                                          {7, 7},
                                          {7, 7},
                                          {8, 8},
                                          {9, 9},
                                          {9, 9},
                                          {10, 10},
                                          {10, 10},
                                          {10, 10},
                                          {12, 12}}));
}

TEST_F(NumericEmitterTest, InputEqualToTheValueGivesOneMoreOutputOneStepLater)
{
    auto e = Make();
    e->Input(40, 50);
    e->Input(40, 50);
    EXPECT_EQ(outputs.size(), 1u);
    // One millisecond short of a step, so nothing may come yet even though there is no distance to
    // cover.
    driver.Advance(32);
    EXPECT_EQ(outputs.size(), 1u);
    driver.Advance(1);
    EXPECT_EQ(outputs, (std::vector<Pair>{{40, 50}, {40, 50}}));
    EXPECT_EQ(completions, 2);
}

TEST_F(NumericEmitterTest, NewTargetDuringAMoveTurnsFromTheUnroundedValue)
{
    auto e = Make();
    e->Input(0, 0);
    outputs.clear();
    e->Input(100, 0);
    driver.Advance(3 * 33);
    int before = completions;
    e->Input(0, 0);
    EXPECT_EQ(EventLoop::Instance().RunningTimers(), 1u) << "the running step timer carries on";
    RunToArrival();
    // 42.13 eased back towards 0: 35.1, 29.3 ... the abandoned 100 never completes.
    EXPECT_EQ(Xs(), (std::vector<int>{16, 30, 42, 35, 29, 24, 20, 16, 14, 11, 9, 8, 6, 5, 4, 3, 3, 2, 2, 1, 0}));
    EXPECT_EQ(completions, before + 1);
}

TEST_F(NumericEmitterTest, InputFromTheArrivalOutputStartsANewMove)
{
    std::shared_ptr<NumericEmitter> e;
    bool chained = false;
    // The handler reads e through a reference, which is filled before the first input runs it. Its
    // own input at x = 1 must not output within the call; the way back to 0 is shorter than 2, so
    // it lands one step later.
    e = NumericEmitter::Of([&](int x, int y) {
        outputs.emplace_back(x, y);
        if (x == 1 && !chained) {
            chained = true;
            e->Input(0, 0);
        }
    });
    e->Input(0, 0);
    e->Input(1, 0);
    driver.Advance(33);
    EXPECT_EQ(outputs, (std::vector<Pair>{{0, 0}, {1, 0}}));
    driver.Advance(33);
    EXPECT_EQ(outputs, (std::vector<Pair>{{0, 0}, {1, 0}, {0, 0}}));
    e.reset();
}

TEST_F(NumericEmitterTest, OneShotDoneActionsRunAtTheNextArrivalInOrder)
{
    auto e = Make();
    NumericEmitter::OneShotAction move = *e;
    std::vector<std::string> calls;

    // With the first input the done runs before the call returns.
    move(0, 0, [&] { calls.push_back("first"); });
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));

    // The target moves from 50 to 60 to 70 before a step has run, so there is a single arrival, at
    // 70, and both waiting actions run there in the order given.
    move(50, 0, [&] { calls.push_back("a"); });
    move(60, 0, [&] {
        calls.push_back("b");
        // Given while the completion runs: waits for the next arrival.
        move(60, 0, [&] { calls.push_back("c"); });
    });
    move(70, 0, nullptr);
    RunToArrival();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "a", "b"}));
    EXPECT_EQ(outputs.back(), (Pair{70, 0}));
    RunToArrival();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "a", "b", "c"}));
    // A further arrival with no action of its own would show an earlier one that had stayed
    // subscribed.
    move(0, 0, nullptr);
    RunToArrival();
    EXPECT_EQ(calls.size(), 4u) << "each done runs once";
    EXPECT_EQ(e->InputComplete.HandlerCount(), 1u) << "only the fixture's own handler is left";
}

// However the input is taken, it keeps the emitter alive: a caller often
// keeps only the input. The emitter's own Input field does not hold it, so an
// emitter nobody refers to is released.
TEST_F(NumericEmitterTest, TheInputKeepsTheEmitterAliveHoweverItIsTaken)
{
    using Take = NumericTransmitter::Action (*)(const std::shared_ptr<NumericEmitter>&);
    const std::vector<std::pair<const char*, Take>> ways = {
        {"conversion of the emitter", [](const auto& e) { return NumericTransmitter::Action(*e); }},
        {"Input field", [](const auto& e) { return e->Input; }},
        {"conversion through the base type",
         [](const auto& e) { return NumericTransmitter::Action(static_cast<const NumericTransmitter&>(*e)); }},
    };
    for (const auto& [way, take] : ways) {
        SCOPED_TRACE(way);
        outputs.clear();
        NumericTransmitter::Action input;
        std::weak_ptr<NumericEmitter> weak;
        {
            auto e = Make();
            weak = e;
            input = take(e);
        }
        ASSERT_FALSE(weak.expired());
        input(0, 0);
        input(30, 0);
        // Dropped while the move is pending, with the first input's completion already counted, so
        // the 16 ticks are those of the move from 0 to 30.
        input = nullptr;
        // Nothing references it now but its step timer, which runs it to the end.
        EXPECT_EQ(RunToArrival(), 16);
        EXPECT_EQ(outputs.back(), (Pair{30, 0}));
        EXPECT_TRUE(weak.expired());
    }
    std::weak_ptr<NumericEmitter> alone = Make();
    EXPECT_TRUE(alone.expired());
}

// The input is divided by the unit, 0.01 unless given, rounded down to a whole number and
// multiplied back on output: -0.015 is -1.5 units, becomes -2 and comes out as -0.02.
TEST_F(NumericEmitterTest, OfDoubleWorksInHundredthsRoundedDown)
{
    struct Case {
        double in, expected;
    };
    // 0.29 / 0.01 lies just below 29 in double precision.
    const Case cases[] = {{0.5, 0.5}, {0.29, 0.28}, {1, 1}, {-0.015, -0.02}};
    for (const auto& k : cases) {
        std::vector<std::pair<double, double>> seen;
        auto input = NumericEmitter::OfDouble([&](double x, double y) { seen.emplace_back(x, y); });
        input(k.in, 0);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_DOUBLE_EQ(seen[0].first, k.expected) << k.in;
    }

    std::vector<double> seen;
    auto input = NumericEmitter::OfDouble([&](double x, double) { seen.push_back(x); }, 0.5);
    input(0, 0);
    input(10, 0);
    driver.Advance(33);
    // 20 halves eased a sixth of the way: 3.33 rounds down to 3, times 0.5.
    EXPECT_EQ(seen, (std::vector<double>{0, 1.5}));
}
