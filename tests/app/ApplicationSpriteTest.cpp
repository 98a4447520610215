/*
 * Runs the whole application against a headless stage and checks what a player or a hosting page
 * would notice: menu position, dealt cards, sounds, canvas size, console text and the registered
 * asset paths. Assets and the random seed are set up before each test, but the test creates the
 * application itself, so it can first change the stage or construct the sprite away from it. Tests
 * then push time and pointer events through the driver and read the result back through accessors
 * that reach into the sprite's canvas, menu and layers. Those accessors need the sprite to exist.
 */
#include "app/ApplicationSprite.h"
#include "app/OutWriter.h"
#include "cards/Card.h"
#include "cards/CardDeck.h"
#include "cards/CardStack.h"
#include "cards/Sounds.h"
#include "game/GameMenu.h"
#include "game/StatusControl.h"
#include "game/TessalineCanvas.h"
#include "game/TessalineGame.h"
#include "platform/Assets.h"
#include "platform/Console.h"
#include "platform/Headless.h"
#include "platform/Random.h"
#include "support/PatienceSolver.h"
#include "toolkit/SimpleCarouselControl.h"
#include "toolkit/Timings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {
// Enough time for a slide to end: tests advance by this much and then expect the menu's top to be
// exactly 0 or MenuHiddenTop.
constexpr int SlideMs = 31 * Timings::TweenStepMs;
constexpr int MenuHiddenTop = -400;
// Where the hidden menu's band lies on the table: its rows are 0 to 39.
constexpr double BandX = 400;
// The wandering pointer adds k % 30 to this, which gives rows 10 to 39 and so never leaves the
// band.
constexpr double BandY = 10;
} // namespace

// The whole application on a headless stage, started the way the backends
// start it, with a seeded deal.
class ApplicationSpriteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterEmbeddedAssets();
        // With a fixed seed each run deals the same cards, so drags begin from the same places.
        Random::UseSeed(11);
    }
    // The seed is shared by the whole process; left in place, it would carry over into whichever
    // test runs next.
    void TearDown() override { Random::Unseeded(); }

    // Not part of SetUp, because one test resizes the stage first and another constructs the
    // sprite without a stage.
    void Start() { entry = ApplicationSprite::CreateOn(driver.Stage()); }

    TessalineCanvas& Screen() const { return *entry->Content(); }
    GameMenu& Menu() const { return *Screen().Menu(); }
    double MenuTop() const { return Menu().Container()->Top(); }
    double ShadeOpacity() const { return Menu().Container()->Children().at(0)->Opacity(); }
    std::string Caption() const { return Menu().Carousel()->Caption()->Text(); }

    // The middle of the menu entry's picture, wherever it has turned to.
    Point EntryPicture() const
    {
        const auto& targets = Menu().Carousel()->Overlay()->Children();
        EXPECT_EQ(targets.size(), 2u); // the carousel's own catcher, then the one entry
        const auto& target = targets.back();
        // Holds only for the moment it is read, as the carousel keeps turning. A target at (300,
        // 200) that is 120 wide and 90 high gives (360, 245).
        Point p = target->PositionOnStage();
        return {p.X + target->Width() / 2, p.Y + target->Height() / 2};
    }

    std::shared_ptr<TessalineGame> Game() const
    {
        // The canvas's third child must be a Panel; its last child is the game in play. An empty
        // layer gives null, which is how tests see that nothing has been dealt.
        const auto& layer = std::dynamic_pointer_cast<Panel>(Screen().Children().at(2))->Children();
        return layer.empty() ? nullptr : std::dynamic_pointer_cast<TessalineGame>(layer.back());
    }

    int Played(const char* path) const
    {
        const auto& played = driver.Sounds->Played;
        return static_cast<int>(std::count(played.begin(), played.end(), path));
    }

    // Carries the top card of a column onto the stack's free place, in a few
    // pointer moves, and lets go there.
    void MoveTopCard(int column, const std::shared_ptr<CardStack>& target)
    {
        auto cards = Game()->PlayStacks->At(column)->Cards;
        // The top card is the last in the list, so the column must not be empty: a count of 0
        // would ask for index -1.
        auto card = cards->At(cards->Count() - 1);
        driver.Drag(Solver::DragPath(Game()->PositionOnStage(), *card, target->FreeLocation()), Timings::TweenStepMs);
    }

    // Declared before the entry so that it is destroyed after it: the sprite goes while its stage
    // still exists.
    HeadlessDriver driver;
    std::shared_ptr<ApplicationSprite> entry;
};

TEST_F(ApplicationSpriteTest, ChoosingTheTurningEntryDealsAGameAndTheMenuStaysAwayForASecond)
{
    Start();
    EXPECT_EQ(Caption(), "Select a difficulty for a new game!");
    driver.Advance(SlideMs);
    // Asserted rather than expected, since the pointer positions below make sense only with the
    // menu fully down.
    ASSERT_EQ(MenuTop(), 0);
    EXPECT_DOUBLE_EQ(ShadeOpacity(), 0.5);

    Point picture = EntryPicture();
    driver.Move(picture.X, picture.Y);
    EXPECT_EQ(Caption(), "Tessaline - medium difficulty");
    // Resting on the entry darkens the shade from 0.5 to 0.7 within 14 tween steps, but deals
    // nothing by itself.
    driver.Advance(14 * Timings::TweenStepMs);
    EXPECT_DOUBLE_EQ(ShadeOpacity(), 0.7);
    EXPECT_EQ(Game(), nullptr);

    // The entry went on turning during those steps, so the earlier point may no longer lie on it.
    picture = EntryPicture();
    driver.Move(picture.X, picture.Y);
    driver.Release(picture.X, picture.Y);
    auto game = Game();
    ASSERT_TRUE(game);
    // All 52 cards must be in the play columns straight after the release, before any more time
    // passes.
    int dealt = 0;
    for (const auto& column : *game->PlayStacks)
        dealt += column->Cards->Count();
    EXPECT_EQ(dealt, 52);
    EXPECT_EQ(game->Left(), 0);
    EXPECT_EQ(game->Top(), 0);

    // The pointer goes up onto the band and wanders in it; for a second the
    // menu keeps sliding away.
    auto chosenAt = driver.Now();
    double top = MenuTop();
    // The last pass starts before MenuHoldMs - TweenStepMs and then advances one step, so even its
    // check falls inside the hold.
    for (int k = 0; driver.Now() - chosenAt < Timings::MenuHoldMs - Timings::TweenStepMs; ++k) {
        driver.Advance(Timings::TweenStepMs);
        driver.Move(BandX, BandY + k % 30);
        // Equal is allowed because the menu may already have reached its hidden position and rest
        // there.
        EXPECT_LE(MenuTop(), top) << "at " << driver.Now() - chosenAt << " ms";
        top = MenuTop();
    }
    driver.Advance(SlideMs);
    EXPECT_EQ(MenuTop(), MenuHiddenTop);

    // After that, resting on the band brings it back.
    driver.Move(BandX, BandY + 20);
    // One millisecond short of the hover delay nothing may move; the next advance supplies that
    // millisecond and one tween step, in which the slide must begin.
    driver.Advance(Timings::HoverDelayMs - 1);
    EXPECT_EQ(MenuTop(), MenuHiddenTop);
    driver.Advance(1 + Timings::TweenStepMs);
    EXPECT_GT(MenuTop(), MenuHiddenTop);
    driver.Advance(SlideMs);
    EXPECT_EQ(MenuTop(), 0);
    // The same object as before: bringing the menu back neither replaces nor removes the game.
    EXPECT_EQ(Game(), game);
}

TEST_F(ApplicationSpriteTest, OnTheStageAtConstructionItStartsBeforeTheConstructorReturns)
{
    // Differs from the 800 by 600 that the stage has otherwise, so the canvas can only have taken
    // its size from the stage as it is now.
    driver.Stage()->Resize(1000, 700);
    Start();
    EXPECT_EQ(driver.Stage()->Align(), StageAlign::TopLeft);
    EXPECT_EQ(driver.Stage()->ScaleMode(), StageScaleMode::NoScale);
    EXPECT_EQ(Screen().Parent(), entry);
    EXPECT_EQ(Screen().Width(), 1000);
    EXPECT_EQ(Screen().Height(), 700);
    Screen().Sounds->click();
    EXPECT_EQ(driver.Sounds->Played, std::vector<std::string>{Sounds_Assets::click});

    // From the end of construction the console keeps its lines.
    ASSERT_TRUE(std::dynamic_pointer_cast<OutWriter>(Console::Out()));
    Console::WriteLine("after construction");
    EXPECT_TRUE(driver.ConsoleLines->Lines.empty());
}

TEST_F(ApplicationSpriteTest, AddedToTheStageLaterItStartsThenAndOnlyOnce)
{
    entry = ApplicationSprite::Create();
    EXPECT_FALSE(Screen().Parent());
    // Off the stage the canvas exists but has no parent and its sounds stay silent, although the
    // console writer is already in place.
    Screen().Sounds->click();
    EXPECT_TRUE(driver.Sounds->Played.empty());
    ASSERT_TRUE(std::dynamic_pointer_cast<OutWriter>(Console::Out()));

    driver.Stage()->AddChild(entry);
    EXPECT_EQ(Screen().Parent(), entry);
    EXPECT_EQ(Screen().Width(), 800);
    EXPECT_EQ(Screen().Height(), 600);
    Screen().Sounds->click();
    EXPECT_EQ(driver.Sounds->Played, std::vector<std::string>{Sounds_Assets::click});
    EXPECT_EQ(driver.Stage()->Resized.HandlerCount(), 1u);

    // A second start would add another resize handler, so the count must still be 1 after leaving
    // and coming back.
    driver.Stage()->RemoveChild(entry);
    driver.Stage()->AddChild(entry);
    EXPECT_EQ(driver.Stage()->Resized.HandlerCount(), 1u);
    Console::WriteLine("started later");
    EXPECT_TRUE(driver.ConsoleLines->Lines.empty());
}

TEST_F(ApplicationSpriteTest, KeptConsoleTextReachesThePageWhenItAsks)
{
    Start();
    Console::Write("one, ");
    Console::WriteLine("two");
    EXPECT_TRUE(driver.ConsoleLines->Lines.empty());

    std::vector<std::string> pageWrites, pageLines;
    // Handing over the page's functions delivers the kept text at once: the notice first, then
    // "one, " and "two" joined with the line end into a single text. The default output gets the
    // same two texts, and only now.
    entry->InitializeConsoleFormWriter([&](const std::string& t) { pageWrites.push_back(t); },
                                       [&](const std::string& t) { pageLines.push_back(t); });
    const std::vector<std::string> expected{ApplicationSprite::ConsoleNotice, "one, two\r\n"};
    EXPECT_EQ(pageLines, expected);
    EXPECT_EQ(driver.ConsoleLines->Lines, expected);

    // Once the page has taken over, a write goes straight to its write function without being
    // kept.
    Console::Write("three");
    EXPECT_EQ(pageWrites, std::vector<std::string>{"three"});
}

TEST_F(ApplicationSpriteTest, AResizeSizesTheCanvasWidthFirstThenHeight)
{
    Start();
    std::vector<std::pair<double, double>> sizes;
    // Each handler call records both dimensions, so one resize leaves two entries. From 800 by 600
    // to 1000 by 700 the first shows the new width with the old height, (1000, 600), and the
    // second (1000, 700).
    Screen().SizeChanged.Add([&] { sizes.emplace_back(Screen().Width(), Screen().Height()); });
    driver.Stage()->Resize(1000, 700);
    driver.Stage()->Resize(640, 480);
    const std::vector<std::pair<double, double>> expected{{1000, 600}, {1000, 700}, {640, 700}, {640, 480}};
    EXPECT_EQ(sizes, expected);
    // Anchored at the top-left corner, unscaled.
    EXPECT_EQ(Screen().Left(), 0);
    EXPECT_EQ(Screen().Top(), 0);
}

TEST_F(ApplicationSpriteTest, EveryMoveOfAGameDealtAfterStartSoundsAfresh)
{
    Start();
    // Chooses the entry without the pointer; the slide that follows clears the menu away before
    // cards are dragged.
    Menu().Options.At(0)->Click();
    driver.Advance(SlideMs);
    auto game = Game();
    ASSERT_TRUE(game);
    EXPECT_TRUE(driver.Sounds->Played.empty()) << "the deal is silent";

    // Two moves in quick succession: each starts its own playback, and
    // nothing holds or stops the first.
    MoveTopCard(0, game->TempStacks->At(0));
    MoveTopCard(1, game->TempStacks->At(1));
    EXPECT_EQ(game->TempStacks->At(0)->Cards->Count(), 1);
    EXPECT_EQ(game->TempStacks->At(1)->Cards->Count(), 1);
    // Each move sounds one drag and one click, so two moves give exactly two of both.
    EXPECT_EQ(Played(Sounds_Assets::drag), 2);
    EXPECT_EQ(Played(Sounds_Assets::click), 2);
    EXPECT_TRUE(driver.Sounds->Started.empty());
}

TEST_F(ApplicationSpriteTest, TheRegistryHoldsTheSeventyNineAssetsByExactPath)
{
    const std::map<std::string, std::vector<std::string>> folders{
        {"assets/Vantorix/", {"Windows Ding.wav", "ziv.ico", "loading.gif", "ziv.png"}},
        {"assets/Vantorix.Lumivex/", {"transparent.cur"}},
        {"assets/Vantorix.Lumivex.TiledImageButton/",
         {"back-forward-large.png", "backMenuPic.png", "fullscreen.png", "help.png", "console.png"}},
        {"assets/Vantorix.Lumivex.Carousel/", {"PreviewSelection.png", "PreviewShadow.png"}},
        {"assets/Quorvane.Marlowick/", {"Preview.png", "kingsmil.png", "kingleft.png", "kingbitm.png"}},
        {"assets/Marlowick.Advertising/", {"library.zip"}},
    };
    std::vector<std::string> expected;
    for (const auto& [folder, files] : folders)
        for (const auto& file : files)
            expected.push_back(folder + file);
    const std::string cards = "assets/Orrendale.Lumivex.Cards/";
    for (int face = 1; face <= 54; ++face)
        expected.push_back(cards + "_" + std::to_string(face) + ".png");
    for (const char* file :
         {"deal.mp3", "click.mp3", "drag.mp3", "win.mp3", "b1fv.png", "b2fv.png", "wendrel_empty.png", "felt.png"})
        expected.push_back(cards + file);
    // Checks the list itself before it is used: 17 files from the folders above, 54 numbered faces
    // and 8 further card files make 79.
    ASSERT_EQ(expected.size(), 79u);

    auto registered = Assets::Paths();
    // Sorting both sides takes registration order out of the comparison; a missing, extra or
    // doubled path still fails.
    std::sort(expected.begin(), expected.end());
    std::sort(registered.begin(), registered.end());
    EXPECT_EQ(registered, expected);

    EXPECT_TRUE(Assets::Find("assets/Orrendale.Lumivex.Cards/deal.mp3"));
    // Differs from the path above only in the capital D, so lookup must respect case.
    EXPECT_EQ(Assets::Find("assets/Orrendale.Lumivex.Cards/Deal.mp3"), nullptr);
}
