/*
 * Exercises a channel whose function fields have not been filled, then one field replaced on a
 * single handle. Handlers append to a shared call list, so an empty list shows that the calls did
 * nothing and the order of its entries shows who ran first.
 */
#include "toolkit/LumivexSoundChannel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class LumivexSoundChannelTest : public ::testing::Test {
protected:
    LumivexSoundChannel channel;
    std::vector<std::string> calls;
};

TEST_F(LumivexSoundChannelTest, UnfilledHandleDoesNothing)
{
    channel.PlaybackComplete.Add([this] { calls.push_back("complete"); });
    channel.Start();
    channel.SetVolume(0.5);
    channel.Stop();
    EXPECT_TRUE(calls.empty());
    channel.RaisePlaybackComplete();
    EXPECT_EQ(calls, std::vector<std::string>{"complete"});
}

TEST_F(LumivexSoundChannelTest, RaiseRunsHandlersInOrderAndNeedsNone)
{
    channel.RaisePlaybackComplete();
    channel.PlaybackComplete.Add([this] { calls.push_back("a"); });
    channel.PlaybackComplete.Add([this] { calls.push_back("b"); });
    channel.RaisePlaybackComplete();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

TEST_F(LumivexSoundChannelTest, ReplacingAFieldLeavesOtherHandlesAlone)
{
    LumivexSoundChannel other;
    other.Start = [this] { calls.push_back("other"); };
    channel.Start();
    // Built after the replacement, so it would reveal a default shared between handles.
    LumivexSoundChannel later;
    later.Start();
    EXPECT_TRUE(calls.empty());
    other.Start();
    EXPECT_EQ(calls, std::vector<std::string>{"other"});
}
