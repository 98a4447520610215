/*
 * Puts a navigation bar on a headless stage and checks its layout, its button pictures and the
 * events that pointer releases raise. The fixture places the bar at (12, 8) and counts GoBack and
 * GoForward raises, so clicks are given in stage coordinates. Buttons start disabled, and the
 * tests enable them by adding steps to the bar's History, not by setting a flag.
 */
#include "toolkit/AeroNavigationBar.h"

#include "platform/Assets.h"
#include "platform/Headless.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// The picture a button shows is read from where its tile sheet is shifted. In these tests x is 0
// for back and -27 for forward, while y is 0 when disabled, -27 when enabled and -54 when hot.
Point SheetOffset(const TiledImageButtonControl& b) { return {b.Tiles->Left(), b.Tiles->Top()}; }
} // namespace

class AeroNavigationBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterEmbeddedAssets();
        bar = AeroNavigationBar::Create();
        bar->Container()->SetLeft(12);
        bar->Container()->SetTop(8);
        driver.Stage()->AddChild(bar->Container());
        bar->GoBack.Add([this] { ++backs; });
        bar->GoForward.Add([this] { ++forwards; });
    }

    // Stage points over the middle of each button.
    void ReleaseOverBack() { driver.Click(12 + 13, 8 + 13); }
    // The forward button starts 27 to the right of the back button, so the click lands at (52,
    // 21).
    void ReleaseOverForward() { driver.Click(12 + 27 + 13, 8 + 13); }

    HeadlessDriver driver;
    std::shared_ptr<AeroNavigationBar> bar;
    int backs = 0;
    int forwards = 0;
};

TEST_F(AeroNavigationBarTest, LaysOutBackgroundAndTwoButtons)
{
    auto c = bar->Container();
    EXPECT_EQ(c->Width(), 60);
    EXPECT_EQ(c->Height(), 31);
    EXPECT_FALSE(c->Clip().has_value());
    ASSERT_EQ(c->Children().size(), 3u);
    EXPECT_EQ(c->Children()[0], bar->Background);
    EXPECT_EQ(c->Children()[1], bar->ButtonGoBack->Container);
    EXPECT_EQ(c->Children()[2], bar->ButtonGoForward->Container);
    EXPECT_EQ(bar->Background->Source(), AeroNavigationBar::BackgroundPath);
    EXPECT_EQ(bar->Background->Clip(), (Rect{0, 0, 60, 31}));
    // The background sits one to the left of the bar's own origin: 12 - 1 = 11.
    EXPECT_EQ(bar->Background->PositionOnStage(), (Point{11, 8}));
    EXPECT_EQ(bar->ButtonGoBack->Container->PositionOnStage(), (Point{12, 8}));
    EXPECT_EQ(bar->ButtonGoForward->Container->PositionOnStage(), (Point{39, 8}));
}

TEST_F(AeroNavigationBarTest, StartsWithBothButtonsDisabledAndDeaf)
{
    EXPECT_EQ(SheetOffset(*bar->ButtonGoBack), (Point{0, 0}));
    EXPECT_EQ(SheetOffset(*bar->ButtonGoForward), (Point{-27, 0}));
    ReleaseOverBack();
    ReleaseOverForward();
    EXPECT_EQ(backs, 0);
    EXPECT_EQ(forwards, 0);
}

TEST_F(AeroNavigationBarTest, ReleaseOverEnabledButtonRaisesItsEventOnce)
{
    bar->History->Add([] {}, [] {});
    EXPECT_EQ(SheetOffset(*bar->ButtonGoBack), (Point{0, -27}));
    // Two steps are needed: after one is undone the other still lies behind, so the back button
    // stays enabled and can show hot.
    bar->History->Add([] {}, [] {});

    ReleaseOverForward();
    EXPECT_EQ(forwards, 0);

    ReleaseOverBack();
    EXPECT_EQ(backs, 1);
    // The pointer rests on the still enabled back button: it shows hot.
    EXPECT_EQ(SheetOffset(*bar->ButtonGoBack), (Point{0, -54}));
    EXPECT_TRUE(bar->ButtonGoForward->Enabled());

    ReleaseOverForward();
    EXPECT_EQ(forwards, 1);
    // Going back left one step behind and going forward returned the other, so the count is 2
    // again.
    EXPECT_EQ(bar->History->GoBack().Count(), 2u);
}

TEST_F(AeroNavigationBarTest, PressElsewhereReleasedOverButtonCounts)
{
    bar->History->Add([] {}, [] {});
    // The press lands well off the bar; the release over the button is enough to raise the event.
    driver.Press(400, 400);
    driver.Move(25, 21);
    driver.Release(25, 21);
    EXPECT_EQ(backs, 1);
}
