/*
 * Checks a driver that stands in for display, sound device, console and clock, so tests run in
 * virtual time and wait for nothing. Each test builds its own driver, calls platform entry points
 * such as Timer, Sound or Console, moves the clock with Advance, and compares what was recorded.
 * Two tests let a driver go out of scope to see what state it leaves to the code that runs next.
 */
#include "SceneBuilders.h"

#include "platform/Headless.h"
#include "platform/Timer.h"

#include <gtest/gtest.h>

class HeadlessDriverTest : public ::testing::Test {};

TEST_F(HeadlessDriverTest, StartsFromTimeZeroWithItsOwnStage)
{
    auto left = std::make_shared<int>(0);
    {
        HeadlessDriver first;
        auto timer = Timer::Create(10);
        // The handler holds its own share of the counter, so the count can be read after the first
        // driver and the timer's scope are gone.
        timer->Tick.Add([left] { ++*left; });
        timer->Start();
        // An interval of 10 ticks at 10 and 20, so 25 gives two ticks, and the clock still stops
        // at 25 rather than at the last tick.
        first.Advance(25);
        EXPECT_EQ(first.Now(), 25);
        EXPECT_EQ(*left, 2);
    }
    HeadlessDriver second(1024, 768, "remote");
    EXPECT_EQ(second.Now(), 0);
    // A timer surviving from the first driver would tick again within these 100, so the count
    // staying at 2 shows that nothing carried over.
    second.Advance(100);
    EXPECT_EQ(*left, 2);
    EXPECT_EQ(second.Stage()->StageWidth(), 1024);
    EXPECT_EQ(second.Stage()->StageHeight(), 768);
    EXPECT_EQ(second.Stage()->SandboxType(), "remote");
}

TEST_F(HeadlessDriverTest, DragPressesMovesAlongThePathAndReleasesWithTimeBetween)
{
    HeadlessDriver driver;
    driver.Stage()->SetBackground(std::make_shared<SolidColorBrush>(Colors::White));
    auto from = Box(Colors::Black, 0, 0, 50, 50);
    auto to = Box(Colors::Black, 200, 0, 50, 50);
    driver.Stage()->AddChild(from);
    driver.Stage()->AddChild(to);
    std::vector<std::string> log;
    auto stage = driver.Stage();
    auto note = [&](const std::string& what) {
        // The text is copied because the parameter ends when note returns; log and driver are
        // captured by reference and live through the drag.
        return [&, what](const MouseEventArgs& e) {
            auto p = e.GetPosition(nullptr);
            log.push_back(what + " " + std::to_string(int(p.X)) + "," + std::to_string(int(p.Y)) + " @" +
                          std::to_string(driver.Now()));
        };
    };
    stage->MouseLeftButtonDown.Add(note("down"));
    stage->MouseMove.Add(note("move"));
    stage->MouseLeftButtonUp.Add(note("up"));
    to->MouseLeftButtonUp.Add(note("up on target"));

    // Two legs of 33 put the moves at 0, 33 and 66. Press and release take no time of their own,
    // and the target hears the release before the stage.
    driver.Drag({{10, 10}, {100, 20}, {220, 30}}, 33);
    EXPECT_EQ(log, (std::vector<std::string>{"move 10,10 @0", "down 10,10 @0", "move 100,20 @33", "move 220,30 @66",
                                             "up on target 220,30 @66", "up 220,30 @66"}));
}

TEST_F(HeadlessDriverTest, RecordsSoundsAndEndsPlaybacksInVirtualTime)
{
    HeadlessDriver driver;
    Sound::Play("assets/Orrendale.Lumivex.Cards/deal.mp3");
    Sound::Play("assets/Orrendale.Lumivex.Cards/deal.mp3");
    EXPECT_EQ(driver.Sounds->Played, (std::vector<std::string>{"assets/Orrendale.Lumivex.Cards/deal.mp3",
                                                               "assets/Orrendale.Lumivex.Cards/deal.mp3"}));

    driver.Sounds->SetDuration("long.mp3", 1200);
    auto ending = Sound::Device().Start("long.mp3", 0.5);
    auto stopped = Sound::Device().Start("long.mp3", 1);
    int ended = 0, stoppedEnded = 0;
    ending->Ended.Add([&] { ++ended; });
    stopped->Ended.Add([&] { ++stoppedEnded; });
    ASSERT_EQ(driver.Sounds->Started.size(), 2u);
    EXPECT_EQ(driver.Sounds->Started[0]->Volume, 0.5);
    ending->SetVolume(0.25);
    EXPECT_EQ(driver.Sounds->Started[0]->Volume, 0.25);

    driver.Advance(600);
    stopped->Stop();
    // 600 + 599 is 1199, one short of the set duration of 1200, so the next single step must end
    // the playback.
    driver.Advance(599);
    EXPECT_TRUE(ending->Playing());
    EXPECT_EQ(ended, 0);
    driver.Advance(1);
    EXPECT_FALSE(ending->Playing());
    EXPECT_FALSE(stopped->Playing());
    // The long wait shows that Ended is raised once only, and not at all for a playback that was
    // stopped by hand.
    driver.Advance(5000);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(stoppedEnded, 0);
}

TEST_F(HeadlessDriverTest, RecordsWholeConsoleLines)
{
    HeadlessDriver driver;
    Console::Write("creating goalstack... ");
    // The empty WriteLine only closes the line begun by Write, so the two calls give one entry.
    Console::WriteLine("");
    Console::WriteLine("--- tessaline ---");
    EXPECT_EQ(driver.ConsoleLines->Lines, (std::vector<std::string>{"creating goalstack... ", "--- tessaline ---"}));
}

TEST_F(HeadlessDriverTest, LeavesSilenceBehind)
{
    {
        HeadlessDriver driver;
    }
    Sound::Play("assets/x.mp3");
    auto playback = Sound::Device().Start("assets/x.mp3", 1);
    ASSERT_NE(playback, nullptr);
    int ended = 0;
    playback->Ended.Add([&] { ++ended; });
    // With the driver gone a start still returns a playback object, but no amount of loop time
    // ends it.
    EventLoop::Instance().Advance(100000);
    EXPECT_EQ(ended, 0);
    playback->Stop();
    EXPECT_FALSE(playback->Playing());
}
