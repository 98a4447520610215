/*
 * Checks the advertising package reached through Current(), first the one found when none is
 * installed, timed by the headless driver, and then one installed in its place.
 */
#include "platform/Advertising.h"
#include "platform/Headless.h"

#include <gtest/gtest.h>

class AdvertisingPackageTest : public ::testing::Test {
protected:
    // The current package is shared by the whole program, so one installed by a test must not stay
    // for the next.
    void TearDown() override { AdvertisingPackage::SetCurrent(nullptr); }

    HeadlessDriver driver;
};

TEST_F(AdvertisingPackageTest, StandInShowsAPanelInTheClipThenReportsCompletionOnce)
{
    auto clip = Canvas::Create();
    driver.Stage()->AddChild(clip);
    int finished = 0;
    AdvertisingPackage::Current().ShowPreGameAd({{"clip", clip},
                                                 {"id", std::string("5a0c3e71b29d46f8")},
                                                 {"res", std::string("800x600")},
                                                 {"ad_finished", std::function<void()>([&] { ++finished; })}});
    EXPECT_EQ(clip->Children().size(), 1u);
    // 2999 ms and then 1 more pin the callback to exactly 3000 ms after the call.
    driver.Advance(2999);
    EXPECT_EQ(finished, 0);
    driver.Advance(1);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(clip->Children().empty());
    // A timer left running would call back again in this time.
    driver.Advance(10000);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(EventLoop::Instance().RunningTimers(), 0u);
}

TEST_F(AdvertisingPackageTest, AnInstalledPackageReplacesTheStandIn)
{
    struct Recorder : AdvertisingPackage {
        // Keeps only the number of options: the two passed below give 2.
        void ShowPreGameAd(const AdRecord& options) override { Keys = options.size(); }
        std::size_t Keys = 0;
    };
    auto recorder = std::make_shared<Recorder>();
    AdvertisingPackage::SetCurrent(recorder);
    AdvertisingPackage::Current().ShowPreGameAd({{"id", std::string("x")}, {"ad_started", true}});
    EXPECT_EQ(recorder->Keys, 2u);
}
