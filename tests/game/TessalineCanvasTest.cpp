#include "game/TessalineCanvas.h"
#include "cards/Card.h"
#include "cards/CardDeck.h"
#include "cards/CardStack.h"
#include "cards/Sounds.h"
#include "game/GameMenu.h"
#include "game/StatusControl.h"
#include "game/TessalineGame.h"
#include "platform/Assets.h"
#include "platform/Headless.h"
#include "toolkit/AeroNavigationBar.h"
#include "toolkit/SupportsContainerExtensions.h"
#include "toolkit/TiledImageButtonControl.h"
#include "toolkit/Timings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

namespace {
// The menu slides the whole way in or out in 31 easing steps.
constexpr int SlideMs = 31 * Timings::TweenStepMs;
constexpr int MenuHiddenTop = -400;
} // namespace

// A canvas on a headless stage at its origin, so canvas and stage
// coordinates are the same.
class TessalineCanvasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterEmbeddedAssets();
        canvas = TessalineCanvas::Create();
        driver.Stage()->AddChild(canvas);
    }

    // The layer that holds the shown game: above the felt and the borders.
    std::shared_ptr<Panel> GameLayer() const { return std::dynamic_pointer_cast<Panel>(canvas->Children().at(2)); }

    std::shared_ptr<TessalineGame> ShownGame() const
    {
        auto layer = GameLayer();
        EXPECT_LE(layer->Children().size(), 1u);
        return layer->Children().empty() ? nullptr : std::dynamic_pointer_cast<TessalineGame>(layer->Children()[0]);
    }

    void ChooseEntry() { canvas->Menu()->Options.At(0)->Click(); }

    double MenuTop() const { return canvas->Menu()->Container()->Top(); }

    HeadlessDriver driver;
    std::shared_ptr<TessalineCanvas> canvas;
};

TEST_F(TessalineCanvasTest, GameIsCentredAcrossAndOnTheBottomEdge)
{
    ChooseEntry();
    auto game = ShownGame();
    ASSERT_TRUE(game);
    struct Case {
        double width, height, left, top;
    };
    for (auto c :
         {Case{800, 600, 0, 0}, Case{1000, 700, 100, 100}, Case{801, 600, 0.5, 0}, Case{700, 500, -50, -100}}) {
        SupportsContainerExtensions::SizeTo(canvas, c.width, c.height);
        EXPECT_EQ(game->Left(), c.left) << c.width << " by " << c.height;
        EXPECT_EQ(game->Top(), c.top) << c.width << " by " << c.height;
    }
    // Cut off by the canvas's own bounds.
    ASSERT_TRUE(canvas->Clip());
    EXPECT_EQ(canvas->Clip()->Width, 700);
    EXPECT_EQ(canvas->Clip()->Height, 500);
}

TEST_F(TessalineCanvasTest, ANewGameTakesTheCanvasSizeItIsDealtInto)
{
    SupportsContainerExtensions::SizeTo(canvas, 1000, 700);
    ChooseEntry();
    EXPECT_EQ(ShownGame()->Left(), 100);
    EXPECT_EQ(ShownGame()->Top(), 100);
}

TEST_F(TessalineCanvasTest, MenuSlidesInAtOnceAndStaysUntilAGameIsChosen)
{
    EXPECT_EQ(MenuTop(), MenuHiddenTop);
    driver.Advance(SlideMs);
    EXPECT_EQ(MenuTop(), 0);
    // Off the menu, with no game: it stays.
    driver.Move(400, 300);
    driver.Move(400, 560);
    driver.Advance(1000);
    EXPECT_EQ(MenuTop(), 0);

    ChooseEntry();
    driver.Advance(SlideMs);
    EXPECT_EQ(MenuTop(), MenuHiddenTop);
}

// For one second after a choice a pointer arriving on the band is refused:
// the menu stays shut. The first arrival that counts comes a second after the
// choice.
TEST_F(TessalineCanvasTest, AfterAChoiceThePointerCannotBringTheMenuBackForOneSecond)
{
    constexpr int HoldMs = 1000;
    driver.Advance(SlideMs);
    struct Case {
        int arrivalMs;
        bool shows;
    };
    for (auto c : {Case{HoldMs - 1, false}, Case{HoldMs, true}}) {
        SCOPED_TRACE(c.arrivalMs);
        driver.Move(400, 560);
        ChooseEntry();
        driver.Advance(c.arrivalMs);
        // Onto the band of rows at the top edge, and resting there.
        driver.Move(400, 20);
        driver.Advance(Timings::HoverDelayMs + SlideMs);
        if (c.shows)
            EXPECT_EQ(MenuTop(), 0);
        else
            EXPECT_EQ(MenuTop(), MenuHiddenTop);
    }
}

TEST_F(TessalineCanvasTest, EveryGameSharesTheCanvasSoundsAndNavigationBar)
{
    ChooseEntry();
    auto game = ShownGame();
    EXPECT_EQ(game->MyDeck->Sounds, canvas->Sounds);
    EXPECT_EQ(game->History, canvas->History());
    // Bound after the game was dealt, still heard through its table.
    int clicks = 0;
    canvas->Sounds->click = [&clicks] { ++clicks; };
    game->MyDeck->Sounds->click();
    EXPECT_EQ(clicks, 1);
    // Made, but nowhere on screen.
    EXPECT_FALSE(canvas->History()->Container()->Parent());
    EXPECT_EQ(canvas->History()->Container()->Left(), 12);
    EXPECT_EQ(canvas->History()->Container()->Top(), 8);
}

TEST_F(TessalineCanvasTest, ChoosingAgainReplacesTheGameAndGoingBackBringsItBack)
{
    auto& history = canvas->History()->History;
    ChooseEntry();
    auto first = ShownGame();
    EXPECT_EQ(history->GoBack().Count(), 1u);
    ChooseEntry();
    auto second = ShownGame();
    EXPECT_NE(first, second);
    EXPECT_FALSE(first->Parent());
    EXPECT_EQ(history->GoBack().Count(), 2u);
    driver.Advance(SlideMs);

    canvas->History()->GoBack.Raise();
    EXPECT_EQ(ShownGame(), first);
    driver.Advance(SlideMs);
    EXPECT_EQ(MenuTop(), MenuHiddenTop);

    // Back past the first start: no game, and the menu comes down.
    canvas->History()->GoBack.Raise();
    EXPECT_EQ(ShownGame(), nullptr);
    driver.Advance(SlideMs);
    EXPECT_EQ(MenuTop(), 0);

    canvas->History()->GoForward.Raise();
    EXPECT_EQ(ShownGame(), first);
    driver.Advance(SlideMs);
    EXPECT_EQ(MenuTop(), MenuHiddenTop);
}

TEST_F(TessalineCanvasTest, ReplacedGamesGoWhenTheCanvasGoes)
{
    ChooseEntry();
    std::weak_ptr<TessalineGame> first = ShownGame();
    ChooseEntry();
    std::weak_ptr<TessalineGame> second = ShownGame();
    driver.Stage()->RemoveChild(canvas);
    canvas.reset();
    EXPECT_TRUE(first.expired());
    EXPECT_TRUE(second.expired());
}

TEST_F(TessalineCanvasTest, HistoryKeepsTheLastFewReplacedGamesAndFreesTheRest)
{
    constexpr int Deals = 30;
    constexpr int Cards = 52;
    // The game shown and the games the history's large steps still hold.
    constexpr int Kept = AeroNavigationBar_HistoryInfo::MaxLargeSteps + 1;
    std::vector<std::weak_ptr<TessalineGame>> games;
    std::vector<std::weak_ptr<Card>> cards;
    for (int deal = 0; deal < Deals; ++deal) {
        ChooseEntry();
        driver.Advance(SlideMs);
        auto game = ShownGame();
        games.push_back(game);
        cards.insert(cards.end(), game->MyDeck->Cards.begin(), game->MyDeck->Cards.end());
        // The top card of the first column into the first cell: a move recorded between two starts.
        driver.Drag({{60, 360}, {60, 300}, {60, 200}, {60, 96}}, Timings::TweenStepMs);
        driver.Advance(1000);
        ASSERT_EQ(game->MyStatus->Moves, 1) << "deal " << deal;
    }
    auto alive = [](const auto& watched) {
        return std::count_if(watched.begin(), watched.end(), [](const auto& w) { return !w.expired(); });
    };
    EXPECT_EQ(alive(games), Kept);
    EXPECT_EQ(alive(cards), Kept * Cards);
    for (int deal = 0; deal < Deals; ++deal)
        EXPECT_EQ(games[deal].expired(), deal < Deals - Kept) << "deal " << deal;

    // Going back as far as the history leads brings each kept game back
    // whole, its move undone, and stops at the oldest one kept.
    auto& history = canvas->History()->History;
    while (!history->GoBack().Empty()) {
        canvas->History()->GoBack.Raise();
        driver.Advance(1000);
    }
    auto oldest = games[Deals - Kept].lock();
    ASSERT_TRUE(oldest);
    EXPECT_EQ(ShownGame(), oldest);
    EXPECT_EQ(oldest->MyStatus->Moves, 0);
    std::set<std::shared_ptr<Card>> onTable;
    for (const auto& stack : *oldest->MyDeck->Stacks)
        for (const auto& card : *stack->Cards)
            EXPECT_TRUE(onTable.insert(card).second) << card->ToString() << " lies twice";
    EXPECT_EQ(onTable.size(), std::size_t(Cards));
    EXPECT_FALSE(canvas->History()->ButtonGoBack->Enabled());
    EXPECT_EQ(alive(games), Kept);
}
