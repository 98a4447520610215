/*
 * Plays a short sound through the headless driver, whose recording device keeps each started
 * playback in a list. A test makes a channel, hooks its completion with Watch, then moves time
 * with Advance and checks the playbacks and the completion count. Between them the tests fix when
 * a prepared channel creates its playback, when completion is raised, and that a stopped playback
 * never raises it.
 */
#include "toolkit/SoundChannelSources.h"

#include "platform/Assets.h"
#include "platform/Headless.h"

#include <gtest/gtest.h>

#include <array>

namespace {
constexpr const char* SoundPath = "assets/Orrendale.Lumivex.Cards/click.mp3";
constexpr int Length = 300;
} // namespace

class SoundChannelSourcesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterEmbeddedAssets();
        driver.Sounds->SetDuration(SoundPath, Length);
    }

    void Watch(LumivexSoundChannel& channel)
    {
        // The handler captures the fixture, and all watched channels add to one counter, so a test
        // with two channels sees their sum.
        channel.PlaybackComplete.Add([this] { ++completions; });
    }
    const std::vector<std::shared_ptr<RecordingSoundDevice::Playback>>& Started() const
    {
        return driver.Sounds->Started;
    }

    HeadlessDriver driver;
    int completions = 0;
};

TEST_F(SoundChannelSourcesTest, PreparedSoundStartsAtTheVolumeSetBefore)
{
    auto channel = SoundChannelSources::Prepare(SoundPath);
    Watch(*channel);
    // Stop before the first Start has no playback to act on and must create none.
    channel->Stop();
    channel->SetVolume(0.5);
    EXPECT_TRUE(Started().empty());

    channel->Start();
    ASSERT_EQ(Started().size(), 1u);
    EXPECT_EQ(Started()[0]->Path, SoundPath);
    EXPECT_EQ(Started()[0]->Volume, 0.5);
    channel->SetVolume(0.25);
    EXPECT_EQ(Started()[0]->Volume, 0.25);

    driver.Advance(Length);
    EXPECT_EQ(completions, 1);
    driver.Advance(10 * Length);
    EXPECT_EQ(completions, 1);
}

TEST_F(SoundChannelSourcesTest, StartingAgainStopsTheFirstPlaybackWhichRaisesNothing)
{
    auto channel = SoundChannelSources::Prepare(SoundPath);
    Watch(*channel);
    channel->Start();
    // Starts at 0 and 150: the first playback would end at 300 and the second ends at 450, so the
    // count is still 0 at 300 and becomes 1 at 450.
    driver.Advance(Length / 2);
    channel->Start();
    ASSERT_EQ(Started().size(), 2u);
    EXPECT_FALSE(Started()[0]->Playing());
    // A device that reports the end of a stopped playback anyway is ignored.
    Started()[0]->Ended.Raise();
    driver.Advance(Length / 2);
    EXPECT_EQ(completions, 0);
    driver.Advance(Length / 2);
    EXPECT_EQ(completions, 1);
}

TEST_F(SoundChannelSourcesTest, StoppedPreparedSoundRaisesNothing)
{
    auto channel = SoundChannelSources::Prepare(SoundPath);
    Watch(*channel);
    channel->Start();
    channel->Stop();
    // The stopped playback keeps its volume of 1, while the channel remembers 0.1 for the playback
    // that the next Start creates.
    channel->SetVolume(0.1);
    EXPECT_EQ(Started()[0]->Volume, 1);
    driver.Advance(10 * Length);
    EXPECT_EQ(completions, 0);
    channel->Start();
    EXPECT_EQ(Started()[1]->Volume, 0.1);
}

TEST_F(SoundChannelSourcesTest, SoundPlayedAtOnceCompletesOnceAtItsEnd)
{
    auto channel = SoundChannelSources::PlayAtOnce(SoundPath);
    Watch(*channel);
    ASSERT_EQ(Started().size(), 1u);
    EXPECT_EQ(Started()[0]->Volume, 1);
    channel->SetVolume(0.3);
    EXPECT_EQ(Started()[0]->Volume, 0.3);
    // The sound is already running, so Start must not add a second playback.
    channel->Start();
    EXPECT_EQ(Started().size(), 1u);

    driver.Advance(Length - 1);
    EXPECT_EQ(completions, 0);
    driver.Advance(1);
    EXPECT_EQ(completions, 1);
    Started()[0]->Ended.Raise();
    EXPECT_EQ(completions, 1);
}

TEST_F(SoundChannelSourcesTest, StoppedSoundPlayedAtOnceRaisesNothing)
{
    auto channel = SoundChannelSources::PlayAtOnce(SoundPath);
    Watch(*channel);
    channel->Stop();
    EXPECT_FALSE(Started()[0]->Playing());
    Started()[0]->Ended.Raise();
    driver.Advance(10 * Length);
    EXPECT_EQ(completions, 0);
}

TEST_F(SoundChannelSourcesTest, UnregisteredPathGivesASilentHandle)
{
    // Both factories must return a usable handle here, since each one is dereferenced without a
    // null check.
    for (auto channel :
         {SoundChannelSources::Prepare("assets/none.mp3"), SoundChannelSources::PlayAtOnce("assets/none.mp3")}) {
        Watch(*channel);
        channel->Start();
        channel->Stop();
    }
    driver.Advance(10 * Length);
    EXPECT_TRUE(Started().empty());
    EXPECT_EQ(completions, 0);
}
