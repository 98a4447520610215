/*
 * Checks a complete game against two records kept beside it: a solver's model of the table and the
 * lines the application writes to its console. The solver reads the dealt table, and each move of
 * its solution becomes a pointer drag, after which the real table must equal the model advanced by
 * the same move. The console lines expected for each move are gathered during play and compared at
 * the end, because asking for the kept lines hands the console over. Drag, model and expected
 * lines must therefore advance together, one move at a time.
 */
#include "app/ApplicationSprite.h"
#include "cards/Card.h"
#include "cards/CardStack.h"
#include "game/GameMenu.h"
#include "game/StatusControl.h"
#include "game/TessalineCanvas.h"
#include "game/TessalineGame.h"
#include "platform/Assets.h"
#include "platform/Headless.h"
#include "platform/Random.h"
#include "support/PatienceSolver.h"
#include "toolkit/SimpleCarouselControl.h"
#include "toolkit/Timings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr int SlideMs = 31 * Timings::TweenStepMs;
constexpr int MenuHiddenTop = -400;
// Long enough for a dropped card to settle and for a King's smile to go.
constexpr int SettleMs = 1000;
const std::string WinSound = "assets/Orrendale.Lumivex.Cards/win.mp3";
} // namespace

// The whole application started on a headless stage as the runtime starts
// it, the menu entry chosen and a seeded deal won, all through the pointer.
class ApplicationWinTest : public ::testing::Test {
protected:
    // Another seed deals another table, which must again be solvable within the search's limit or
    // the test stops before its first move.
    static constexpr std::uint32_t Seed = 7;

    void SetUp() override
    {
        RegisterEmbeddedAssets();
        Random::UseSeed(Seed);
    }
    void TearDown() override { Random::Unseeded(); }

    TessalineCanvas& Screen() const { return *entry->Content(); }
    GameMenu& Menu() const { return *Screen().Menu(); }
    double MenuTop() const { return Menu().Container()->Top(); }

    // The middle of the menu entry's hit target, wherever it has turned to.
    Point EntryPicture() const
    {
        const auto& target = Menu().Carousel()->Overlay()->Children().back();
        Point p = target->PositionOnStage();
        return {p.X + target->Width() / 2, p.Y + target->Height() / 2};
    }

    // The shown game, found where the screen keeps it.
    std::shared_ptr<TessalineGame> Game() const
    {
        const auto& layer = std::dynamic_pointer_cast<Panel>(Screen().Children().at(2))->Children();
        // Null until the entry is chosen, which the test relies on to show that hovering deals
        // nothing.
        return layer.empty() ? nullptr : std::dynamic_pointer_cast<TessalineGame>(layer.back());
    }

    int Played(const std::string& path) const
    {
        const auto& played = driver.Sounds->Played;
        return static_cast<int>(std::count(played.begin(), played.end(), path));
    }

    // The lines the application kept, as a page asking for them gets them.
    std::vector<std::string> KeptConsoleLines()
    {
        std::vector<std::string> pageLines;
        // Plain writes are dropped; the kept text is expected through the line function alone.
        entry->InitializeConsoleFormWriter([](const std::string&) {},
                                           [&](const std::string& text) { pageLines.push_back(text); });
        std::vector<std::string> lines;
        bool afterNotice = false;
        for (const auto& text : pageLines) {
            // Skips everything up to and including the notice. If the notice never comes, the
            // result is empty and the expectation below reports it.
            if (!afterNotice) {
                afterNotice = text == ApplicationSprite::ConsoleNotice;
                continue;
            }
            // One text may hold many lines. "a", end, "b", end gives a and b with no empty third,
            // because the search stops exactly at the text's size; an unfinished "c" after that is
            // added by the last step. Two ends in a row keep their empty line.
            const std::string end = ApplicationSprite::LineEnd;
            std::size_t from = 0;
            for (std::size_t at; (at = text.find(end, from)) != std::string::npos; from = at + end.size())
                lines.push_back(text.substr(from, at - from));
            if (from < text.size())
                lines.push_back(text.substr(from));
        }
        EXPECT_TRUE(afterNotice) << "the page is told where the output went";
        return lines;
    }

    // Must stay above the entry: members are destroyed in reverse order, so the sprite goes before
    // the stage it sits on.
    HeadlessDriver driver;
    std::shared_ptr<ApplicationSprite> entry;
};

TEST_F(ApplicationWinTest, TheEntryIsChosenAndASeededDealWonThroughThePointerAlone)
{
    entry = ApplicationSprite::CreateOn(driver.Stage());

    // The menu slides down with the entry turning on the carousel.
    driver.Advance(SlideMs);
    ASSERT_EQ(MenuTop(), 0);
    Point picture = EntryPicture();
    // The point has to lie on the stage and below the menu's band, or the pointer events that
    // follow could not stand for a user's.
    ASSERT_GE(picture.X, 0);
    ASSERT_LT(picture.X, driver.Stage()->StageWidth());
    ASSERT_GE(picture.Y, TessalineCanvas::ShadeHeight);
    ASSERT_LT(picture.Y, driver.Stage()->StageHeight());
    driver.Move(picture.X, picture.Y);
    EXPECT_EQ(Menu().Carousel()->Caption()->Text(), TessalineCanvas::EntryText);
    ASSERT_EQ(Game(), nullptr);

    // Resting on it turns it further; it is chosen where it is then.
    driver.Advance(Timings::HoverDelayMs);
    picture = EntryPicture();
    driver.Move(picture.X, picture.Y);
    driver.Press(picture.X, picture.Y);
    driver.Release(picture.X, picture.Y);
    auto game = Game();
    ASSERT_TRUE(game);
    // Takes the longer of the two, so that the slide has ended and the hold has run out. From here
    // on the menu stays away because the pointer avoids its band, not because of the hold.
    driver.Advance(std::max(SlideMs, Timings::MenuHoldMs));
    EXPECT_EQ(MenuTop(), MenuHiddenTop);
    EXPECT_EQ(game->MyStatus->MovesBox()->Text(), "Moves: 0");
    EXPECT_EQ(game->MyStatus->CardsLeftBox()->Text(), "Cards left: 52");

    auto solution = Solver::Search(500'000).Solve(Solver::ModelOf(*game));
    ASSERT_TRUE(solution) << "the deal of seed " << Seed << " should have a solution";

    // What the game writes for each move, with the drag's candidate lines
    // (which depend on the exact path) left to be checked separately.
    struct Written {
        std::vector<std::string> lines;
        std::string candidate;
    };
    std::vector<Written> expected;
    // Starts from the same table the solver was given, before any card moves.
    Solver::Position model = Solver::ModelOf(*game);
    const Point origin = game->PositionOnStage();
    int n = 0;
    for (const auto& m : *solution) {
        ++n;
        auto from = Solver::StackOf(*game, m.from, m.fromIndex);
        auto to = Solver::StackOf(*game, m.to, m.toIndex);
        // The depth is an index into the source stack as it is before the move, so the card and
        // the number it carries are read before the drag changes that stack.
        auto card = from->Cards->At(m.depth);
        SCOPED_TRACE("move " + std::to_string(n) + ": " + card->ToString() + " to " + to->Name);
        std::size_t carried = card->StackedCards().size();

        auto path = Solver::DragPath(origin, *card, to->FreeLocation());
        for (const auto& p : path)
            ASSERT_GE(p.Y, TessalineCanvas::ShadeHeight) << "the pointer would rest on the menu's band";
        driver.Drag(path, Timings::TweenStepMs);
        // Without this wait the comparison with the model, and the next drag, could meet cards
        // still in motion.
        driver.Advance(SettleMs);

        model = model.After(m);
        // Asserted, because the remaining moves are valid only from the position the model has
        // reached.
        ASSERT_EQ(Solver::ModelOf(*game), model);
        ASSERT_EQ(MenuTop(), MenuHiddenTop);
        // A drag counts as one move however many cards it carries.
        EXPECT_EQ(game->MyStatus->MovesBox()->Text(), "Moves: " + std::to_string(n));

        Written w;
        // A move to a foundation writes this line ahead of its history line, so it has to be added
        // first.
        if (m.to == Solver::Place::Foundation)
            w.lines.push_back("GoalStacks ForEachNewItem { Y = 0 }");
        w.lines.push_back("{ HistoryMove = " + card->ToString() + ", StackedCards = " + std::to_string(carried) +
                          ", Previous = " + from->Name + ", Current = " + to->Name + " }");
        w.candidate = ", CandidateStack = " + to->Name + ", CurrentStack = " + from->Name + " }";
        expected.push_back(std::move(w));
    }

    EXPECT_TRUE(model.Won());
    EXPECT_EQ(game->GameOverBox()->Text(), "Congratulations! You Won!");
    // Exactly one: the win may not sound again while the last card settles.
    EXPECT_EQ(Played(WinSound), 1);
    EXPECT_EQ(game->MyStatus->MovesBox()->Text(), "Moves: " + std::to_string(solution->size()));
    EXPECT_EQ(game->MyStatus->CardsLeftBox()->Text(), "Cards left: 0");
    EXPECT_EQ(game->MyStatus->ScoreBox()->Text(), "");
    EXPECT_EQ(Game(), game);

    // On the desktop nothing reached the default output; the lines were kept.
    EXPECT_TRUE(driver.ConsoleLines->Lines.empty());
    // Has to come after the check above, since handing over the console also sends the kept text
    // to the default output.
    auto lines = KeptConsoleLines();
    const std::vector<std::string> setUpLines = {"--- tessaline ---",       "adding card infos... ",
                                                 "creating stacklists... ", "creating goalstack... ",
                                                 "creating tempstack... ",  "creating playstack... "};
    // Guards the iterator arithmetic below, which would run past the end of a shorter list.
    ASSERT_GE(lines.size(), setUpLines.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + setUpLines.size()), setUpLines);

    // Moves only forward through all the moves, so a missing, extra or misplaced line shows up at
    // the move where it occurs.
    auto next = lines.begin() + setUpLines.size();
    auto isCandidate = [](const std::string& line) { return line.rfind("{ x = ", 0) == 0; };
    for (std::size_t k = 0; k < expected.size(); ++k) {
        SCOPED_TRACE("lines of move " + std::to_string(k + 1));
        std::string lastCandidate;
        // A drag may write several candidate lines as it passes over stacks. All are consumed, but
        // only the last, the one in force at the drop, is compared: of three in a row, the third.
        for (; next != lines.end() && isCandidate(*next); ++next)
            lastCandidate = *next;
        // Also protects the subtraction below: with no candidate line the size is 0, and the
        // unsigned difference would wrap round.
        ASSERT_GE(lastCandidate.size(), expected[k].candidate.size()) << "no candidate before the drop";
        EXPECT_EQ(lastCandidate.substr(lastCandidate.size() - expected[k].candidate.size()), expected[k].candidate);
        for (const auto& line : expected[k].lines) {
            ASSERT_NE(next, lines.end());
            EXPECT_EQ(*next, line);
            ++next;
        }
    }
    // Compares with an empty list rather than testing for the end, so a failure prints the
    // leftover lines.
    EXPECT_EQ(std::vector<std::string>(next, lines.end()), std::vector<std::string>{});
}
