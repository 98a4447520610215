/*
 * Drives an image button with a simulated pointer and checks which look it shows. The button is a
 * window one tile in size over a larger sheet, and each look is an action that shifts the sheet so
 * that another tile fills the window. The fixture supplies actions that also record their name, so
 * a test runs named steps and compares the sequence of looks. Pointer steps go through the
 * driver's stage, so they reach the button by its position there.
 */
#include "toolkit/TiledImageButtonControl.h"

#include "platform/Assets.h"
#include "platform/Headless.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {
constexpr const char* SheetPath = "assets/Vantorix.Lumivex.TiledImageButton/back-forward-large.png";
} // namespace

class TiledImageButtonControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterEmbeddedAssets();
        MakeButton();
    }

    // A fresh button at (100, 100) on the stage, in place of the last one.
    void MakeButton()
    {
        // No button exists on the first call, from SetUp. Later the old one must leave the stage,
        // or two buttons would lie at the same place.
        if (button)
            driver.Stage()->RemoveChild(button->Container);
        button = std::make_shared<TiledImageButtonControl>(SheetPath, 27, 27, RecordingSelector());
        button->Container->SetLeft(100);
        button->Container->SetTop(100);
        driver.Stage()->AddChild(button->Container);
    }

    // Column 1 of the sheet, and a record of every look shown.
    TiledImageButtonControl_StateSelector RecordingSelector()
    {
        // Works in three stages: row and name give a function of the tile selector, that function
        // fetches the move for its tile once, and the action it returns performs the move and
        // records the name each time it runs.
        auto look = [this](int row, std::string name) {
            return [this, row, name](const ImageTileSelector& s) {
                return [move = s.Item(1, row), name, this] {
                    move();
                    looks.push_back(name);
                };
            };
        };
        return {look(0, "disabled"), look(1, "enabled"), look(2, "hot"), look(3, "pressed")};
    }

    // Press and release happen wherever the pointer is. The button covers 100 to 127 both ways, so
    // 110, 110 is on it and 10, 10 is off it, and a press before any "over" misses the button.
    void Run(const std::string& step)
    {
        if (step == "over")
            driver.Move(110, 110);
        else if (step == "off")
            driver.Move(10, 10);
        else if (step == "press")
            driver.Press(driver.Stage()->PointerPosition().X, driver.Stage()->PointerPosition().Y);
        else if (step == "release")
            driver.Release(driver.Stage()->PointerPosition().X, driver.Stage()->PointerPosition().Y);
        else if (step == "disable")
            button->SetEnabled(false);
        else if (step == "enable")
            button->SetEnabled(true);
        else
            FAIL() << step;
    }

    HeadlessDriver driver;
    std::vector<std::string> looks;
    std::shared_ptr<TiledImageButtonControl> button;
};

TEST_F(TiledImageButtonControlTest, IsBuiltAsAOneTileWindowOverTheSheet)
{
    // Construction itself shows the enabled look once.
    EXPECT_EQ(looks, std::vector<std::string>{"enabled"});
    EXPECT_EQ(button->Container->Width(), 27);
    EXPECT_EQ(button->Container->Height(), 27);
    EXPECT_EQ(button->Container->Clip(), (Rect{0, 0, 27, 27}));
    ASSERT_EQ(button->Container->Children().size(), 2u);
    EXPECT_EQ(button->Container->Children()[0], button->Tiles);
    EXPECT_EQ(button->Container->Children()[1], button->Overlay);
    EXPECT_FALSE(button->Tiles->HasWidth());
    EXPECT_EQ(button->Tiles->Width(), 54);
    // The enabled tile is column 1, row 1, so the sheet moves left and up by one tile of 27 to
    // bring it into the window.
    EXPECT_EQ((Point{button->Tiles->Left(), button->Tiles->Top()}), (Point{-27, -27}));
    EXPECT_EQ(button->Overlay->Opacity(), 0);
    // The overlay has zero opacity yet is what the pointer hits, as it lies above the sheet.
    EXPECT_EQ(driver.Stage()->HitTest({110, 110}), button->Overlay);
}

TEST_F(TiledImageButtonControlTest, PointerAndEnabledChooseTheLook)
{
    struct Case {
        std::vector<std::string> steps;
        std::vector<std::string> looks;
    };
    const std::vector<Case> cases = {
        {{"over", "press", "release", "off"}, {"hot", "pressed", "hot", "enabled"}},
        // Leaving with the button held forgets the press.
        {{"over", "press", "off", "over", "release"}, {"hot", "pressed", "enabled", "hot", "hot"}},
        // A release without a press on the button still counts.
        {{"press", "over", "release"}, {"hot", "hot"}},
        // Disabled: the pointer is ignored and the flags freeze at "over".
        {{"over", "disable", "off", "over", "press", "release", "off", "enable"}, {"hot", "disabled", "hot"}},
        {{"disable", "disable", "enable"}, {"disabled", "disabled", "enabled"}},
        // Enabling re-shows from the hot flag alone, every time.
        {{"over", "press", "enable", "enable"}, {"hot", "pressed", "hot", "hot"}},
        // The leave came while disabled, so the press is still remembered.
        {{"over", "press", "disable", "off", "enable", "over"}, {"hot", "pressed", "disabled", "hot", "pressed"}},
    };
    for (const auto& c : cases) {
        // Takes the pointer off and lets go before the new button appears, so a press held at the
        // end of one case cannot leak into the next.
        driver.Move(10, 10);
        driver.Release(10, 10);
        MakeButton();
        // Drops the "enabled" recorded while the button was built, so the expected lists hold only
        // what the steps cause.
        looks.clear();
        for (const auto& step : c.steps)
            Run(step);
        EXPECT_EQ(looks, c.looks) << ::testing::PrintToString(c.steps);
    }
}

TEST_F(TiledImageButtonControlTest, EachLookMovesTheSheetToItsTile)
{
    // The steps run on one button and build on each other. The row sets the vertical shift:
    // pressed is row 3, so the sheet's top is at -81.
    const std::vector<std::pair<std::string, Point>> steps = {
        {"disable", {-27, 0}}, {"enable", {-27, -27}}, {"over", {-27, -54}}, {"press", {-27, -81}}};
    for (const auto& [step, where] : steps) {
        Run(step);
        EXPECT_EQ((Point{button->Tiles->Left(), button->Tiles->Top()}), where) << step;
    }
}

TEST_F(TiledImageButtonControlTest, TileSelectorActionsMoveOnlyWhenRun)
{
    auto image = Image::Create(SheetPath);
    ImageTileSelector selector(image, 27, 27);
    // Asking for a tile only builds the action; the image stays at 0, 0 until it is run.
    auto action = selector.Item(1, 3);
    EXPECT_EQ((Point{image->Left(), image->Top()}), (Point{0, 0}));
    action();
    EXPECT_EQ((Point{image->Left(), image->Top()}), (Point{-27, -81}));
}

TEST_F(TiledImageButtonControlTest, UnregisteredSheetFailsNamingThePath)
{
    try {
        TiledImageButtonControl b("assets/nowhere.png", 27, 27, RecordingSelector());
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("assets/nowhere.png"), std::string::npos);
    }
}
