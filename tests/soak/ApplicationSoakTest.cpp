#include "app/ApplicationSprite.h"
#include "cards/Card.h"
#include "cards/CardDeck.h"
#include "cards/CardStack.h"
#include "game/GameMenu.h"
#include "game/GameMenuOption.h"
#include "game/TessalineCanvas.h"
#include "game/TessalineGame.h"
#include "platform/Assets.h"
#include "platform/Headless.h"
#include "platform/Random.h"
#include "support/TableInvariants.h"
#include "toolkit/AeroNavigationBar.h"
#include "toolkit/SimpleCarouselControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

// The whole application on a headless stage under a long run of random
// input: presses, moves and releases anywhere, on cards and near the places
// they would drop, on the menu's entry and on the history's buttons; time
// passing in small and large steps; the stage resized from a single pixel to
// far larger than any screen; a new deal chosen while a card is held. After
// every step each card of the shown game lies in exactly one stack; whenever
// the player lets go and waits, every card lies in its place, in its stack's
// order on both layers.
//
// MARLOWICK_SOAK_SECONDS sets how long it runs (a few seconds by default);
// rounds of fixed length run one after the other with seeds 1, 2, 3 and so
// on, and a failure names its seed and step. MARLOWICK_SOAK_SEED runs that
// one round alone.
namespace {
constexpr int StepsPerRound = 4000;
constexpr int RestEvery = 60;

std::optional<long> FromEnvironment(const char* name)
{
    const char* text = std::getenv(name);
    if (!text || !*text)
        return std::nullopt;
    return std::strtol(text, nullptr, 10);
}

class Round {
public:
    explicit Round(std::uint32_t seed) : random_(seed)
    {
        Random::UseSeed(seed);
        entry_ = ApplicationSprite::CreateOn(driver_.Stage());
    }
    ~Round() { Random::Unseeded(); }

    // Empty when every step held; otherwise the step and what went wrong.
    std::string Run()
    {
        for (int step = 0; step < StepsPerRound; ++step) {
            Act();
            if (step % RestEvery == RestEvery - 1)
                Rest();
            if (auto fault = Check(step % RestEvery == RestEvery - 1); !fault.empty())
                return "step " + std::to_string(step) + ": " + fault;
        }
        return {};
    }

    int Deals() const { return deals_; }
    int Rests() const { return rests_; }
    int Moved() const { return moved_; }

private:
    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }

    TessalineCanvas& Screen() const { return *entry_->Content(); }

    std::shared_ptr<TessalineGame> Game() const
    {
        const auto& layer = std::dynamic_pointer_cast<Panel>(Screen().Children().at(2))->Children();
        return layer.empty() ? nullptr : std::dynamic_pointer_cast<TessalineGame>(layer.back());
    }

    Point Anywhere()
    {
        auto stage = driver_.Stage();
        // A little outside the stage now and then.
        return {double(Uniform(-20, stage->StageWidth() + 20)), double(Uniform(-20, stage->StageHeight() + 20))};
    }

    // A point of the shown game's table, in stage coordinates.
    Point OnTable(Point table) const
    {
        auto game = Game();
        Point origin = game ? game->PositionOnStage() : Point{0, 0};
        return {origin.X + table.X, origin.Y + table.Y};
    }

    Point OnACard()
    {
        auto game = Game();
        if (!game)
            return Anywhere();
        const auto& cards = game->MyDeck->Cards;
        const auto& card = cards[Uniform(0, int(cards.size()) - 1)];
        return OnTable({double(card->LocationX() + Uniform(0, 71)), double(card->LocationY() + Uniform(0, 95))});
    }

    Point NearADrop()
    {
        auto game = Game();
        if (!game)
            return Anywhere();
        const auto& stacks = *game->MyDeck->Stacks;
        auto free = stacks.At(Uniform(0, stacks.Count() - 1))->FreeLocation();
        return OnTable({free.X + Uniform(-20, 40), free.Y + Uniform(-20, 40)});
    }

    Point OnTheMenuEntry()
    {
        const auto& targets = Screen().Menu()->Carousel()->Overlay()->Children();
        if (targets.empty())
            return Anywhere();
        const auto& target = targets.back();
        Point p = target->PositionOnStage();
        return {p.X + target->Width() / 2, p.Y + target->Height() / 2};
    }

    Point OnTheHistory()
    {
        auto bar = Screen().History();
        const auto& button = Uniform(0, 1) ? bar->ButtonGoBack : bar->ButtonGoForward;
        Point p = button->Container->PositionOnStage();
        return {p.X + Uniform(0, AeroNavigationBar::ButtonSize - 1),
                p.Y + Uniform(0, AeroNavigationBar::ButtonSize - 1)};
    }

    Point Somewhere()
    {
        switch (Uniform(0, 9)) {
        case 0:
        case 1:
            return Anywhere();
        case 2:
        case 3:
        case 4:
            return OnACard();
        case 5:
        case 6:
        case 7:
            return NearADrop();
        case 8:
            return OnTheMenuEntry();
        default:
            return OnTheHistory();
        }
    }

    void Act()
    {
        switch (Uniform(0, 299)) {
        case 0:
        case 1:
        case 2:
            // Mostly sizes a game fits in, sometimes one it cannot.
            if (Uniform(0, 2))
                driver_.Stage()->Resize(Uniform(800, 1400), Uniform(600, 1000));
            else
                driver_.Stage()->Resize(Uniform(1, 4000), Uniform(1, 3000));
            break;
        case 3:
            // A new deal, whatever the pointer is doing.
            Screen().Menu()->Options.At(0)->Click();
            ++deals_;
            break;
        default: {
            int kind = Uniform(0, 12);
            if (kind >= 10) {
                Gesture();
                break;
            }
            Point p = Somewhere();
            if (kind < 2)
                driver_.Press(p.X, p.Y);
            else if (kind < 6)
                driver_.Move(p.X, p.Y);
            else if (kind < 8)
                driver_.Release(p.X, p.Y);
            else
                driver_.Advance(Uniform(0, kind == 8 ? 40 : 600));
        }
        }
    }

    // What a player does: takes one of the top few cards of a stack, carries
    // it in a few steps to near where some stack would take it, and mostly
    // lets go there.
    void Gesture()
    {
        auto game = Game();
        if (!game)
            return;
        const auto& stacks = *game->MyDeck->Stacks;
        const auto& from = stacks.At(Uniform(0, stacks.Count() - 1));
        int count = from->Cards->Count();
        if (count == 0)
            return;
        const auto& card = from->Cards->At(Uniform(std::max(0, count - 3), count - 1));
        Point grip{double(Uniform(0, 71)), double(Uniform(0, 95))};
        Point press = OnTable({card->LocationX() + grip.X, card->LocationY() + grip.Y});
        driver_.Press(press.X, press.Y);
        auto to = stacks.At(Uniform(0, stacks.Count() - 1))->FreeLocation();
        Point corner{to.X + Uniform(-8, 8), to.Y + Uniform(-8, 8)};
        Point last = press;
        for (int k = 1, steps = Uniform(1, 4); k <= steps; ++k) {
            double f = double(k) / steps;
            Point at{card->LocationX() + (corner.X - card->LocationX()) * f + grip.X,
                     card->LocationY() + (corner.Y - card->LocationY()) * f + grip.Y};
            last = OnTable(at);
            driver_.Move(last.X, last.Y);
            driver_.Advance(Uniform(0, 40));
        }
        if (Uniform(0, 4))
            driver_.Release(last.X, last.Y);
    }

    // The player lets go on the table and waits until nothing on it moves.
    // A release the table does not get (off the window, on the menu) leaves
    // a drag going, so the window is first made large enough to show the
    // whole table, and the release lands on its bottom edge, below the menu.
    void Rest()
    {
        auto stage = driver_.Stage();
        if (stage->StageWidth() < 800 || stage->StageHeight() < 600)
            stage->Resize(std::max(stage->StageWidth(), 800), std::max(stage->StageHeight(), 600));
        Point p = OnTable({double(Uniform(0, 799)), 595});
        driver_.Release(p.X, p.Y);
        for (int k = 0; k < 120; ++k) {
            driver_.Advance(1000);
            auto game = Game();
            if (!game)
                break;
            const auto& cards = game->MyDeck->Cards;
            if (std::none_of(cards.begin(), cards.end(), [](const auto& c) { return c->AnimatedMoveToActive(); }))
                break;
        }
        ++rests_;
        if (auto game = Game()) {
            std::vector<std::shared_ptr<CardStack>> where;
            for (const auto& card : game->MyDeck->Cards)
                where.push_back(card->CurrentStack());
            if (game == lastGame_ && where != lastPlaces_)
                ++moved_;
            lastGame_ = game;
            lastPlaces_ = std::move(where);
        }
    }

    std::string Check(bool atRest) const
    {
        auto game = Game();
        if (!game)
            return {};
        const auto& deck = *game->MyDeck;
        if (deck.Cards.size() != 52)
            return "the table made " + std::to_string(deck.Cards.size()) + " cards";
        return atRest ? TableInvariants::AtRest(deck) : TableInvariants::Membership(deck);
    }

    HeadlessDriver driver_;
    std::mt19937 random_;
    std::shared_ptr<ApplicationSprite> entry_;
    int deals_ = 0;
    int rests_ = 0;
    // Rests after which some card of the same game lay in another stack.
    int moved_ = 0;
    std::shared_ptr<TessalineGame> lastGame_;
    std::vector<std::shared_ptr<CardStack>> lastPlaces_;
};
} // namespace

TEST(ApplicationSoakTest, LongRandomInputKeepsEveryCardInOneStackAndInItsPlace)
{
    RegisterEmbeddedAssets();
    const auto seconds = FromEnvironment("MARLOWICK_SOAK_SECONDS").value_or(3);
    const auto onlySeed = FromEnvironment("MARLOWICK_SOAK_SEED");
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int rounds = 0, deals = 0, rests = 0, moved = 0;
    for (std::uint32_t seed = onlySeed ? std::uint32_t(*onlySeed) : 1;; ++seed) {
        Round round(seed);
        auto fault = round.Run();
        ASSERT_EQ(fault, "") << "seed " << seed << " (MARLOWICK_SOAK_SEED=" << seed << " repeats it)";
        ++rounds;
        deals += round.Deals();
        rests += round.Rests();
        moved += round.Moved();
        if (onlySeed || std::chrono::steady_clock::now() >= until)
            break;
    }
    std::printf("%d rounds of %d steps, %d deals, %d rests checked, %d of them after cards changed stacks\n", rounds,
                StepsPerRound, deals, rests, moved);
    // The walk really plays: between many pairs of rests some card moved.
    EXPECT_GT(moved, rests / 10);
}
