#include "platform/RealTimeFeed.h"

#include <gtest/gtest.h>

#include <vector>

TEST(RealTimeFeedTest, RealTimeMovesTheLoopOnExceptAcrossAStall)
{
    struct Step {
        double real;
        std::int64_t loop;
    };
    // Started at real time 1000 with the loop at 40.
    const std::vector<Step> steps = {
        {1016, 56},
        {1049.5, 89},
        // Ten seconds stopped: a quarter of a second.
        {11049.5, 339},
        // Exactly the largest step, then a clock that goes back.
        {11299.5, 589},
        {11000, 589},
        {11016.7, 606},
    };
    RealTimeFeed feed(1000, 40);
    for (const auto& step : steps)
        EXPECT_EQ(feed.LoopTime(step.real), step.loop) << "at real time " << step.real;
}

// A backend that slept until its next timer was due says so: that wait counts
// in full, and only a step past it by more than a quarter second is a stall.
TEST(RealTimeFeedTest, AWaitAskedForCountsInFull)
{
    RealTimeFeed feed(0, 0);
    EXPECT_EQ(feed.LoopTime(2000, 2000), 2000) << "woken on time";
    EXPECT_EQ(feed.LoopTime(3010, 1000), 3010) << "woken a little late";
    EXPECT_EQ(feed.LoopTime(8010, 1000), 4260) << "stopped on the way";
    EXPECT_EQ(feed.LoopTime(9010), 4510) << "no wait asked for";
}
