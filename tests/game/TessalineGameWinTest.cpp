/*
 * Plays one whole game by dragging and checks it against a model moved along in parallel. The
 * solver's answer names places, indexes and depths; each move is turned into live card and stack
 * pointers, dragged, and the table compared with the position the model computes for the same
 * move. The pointers are kept as steps, which the undo loop walks from the end and the redo loop
 * from the start, both by raising the navigation bar's events. The phases share one game, so each
 * depends on the state the one before it left.
 */
#include "TessalineGameFixture.h"
#include "support/PatienceSolver.h"

#include "toolkit/AeroNavigationBar.h"

#include <memory>
#include <string>
#include <vector>

// A seeded deal won through the pointer alone, move by move as the solver
// found them, then taken back to the deal and played forward again through
// the history's back and forward steps.
class TessalineGameWinTest : public TessalineGameFixture {
protected:
    Solver::Position Model() const { return Solver::ModelOf(*game); }

    std::shared_ptr<CardStack> StackOf(Solver::Place place, int index) const
    {
        return Solver::StackOf(*game, place, index);
    }

    int OnFoundations() const { return Solver::OnFoundations(*game); }

    // Joins the console lines from an index on, so that a search can be limited to what was
    // written since a count was taken. An index at or past the end gives an empty text.
    std::string Lines(std::size_t from) const
    {
        std::string text;
        for (std::size_t i = from; i < ConsoleLines().size(); ++i)
            text += ConsoleLines()[i] + "\n";
        return text;
    }

    // Keeps the card and stacks themselves, since a solver move's depth names a card only in the
    // position the move was found for.
    struct Step {
        std::shared_ptr<Card> card;
        std::shared_ptr<CardStack> from;
        std::shared_ptr<CardStack> to;
    };
};

TEST_F(TessalineGameWinTest, ASeededDealIsWonThroughThePointerAndTakenBackAndForwardAgain)
{
    auto bar = AeroNavigationBar::Create();
    // Set before any drag, so that the history sees every move; its count of back steps is
    // compared with the solution's size later.
    game->History = bar;
    const std::vector<std::string> setUpLines = {"--- tessaline ---",       "adding card infos... ",
                                                 "creating stacklists... ", "creating goalstack... ",
                                                 "creating tempstack... ",  "creating playstack... "};
    // Stops the test here if there are too few lines, as the range of six below would run past the
    // end.
    ASSERT_GE(ConsoleLines().size(), setUpLines.size());
    EXPECT_EQ(std::vector<std::string>(ConsoleLines().begin(), ConsoleLines().begin() + 6), setUpLines);

    // Taken before any card moves. The end of the undo loop compares the columns with these by
    // card pointer, so both identity and order must come back.
    std::vector<std::vector<std::shared_ptr<Card>>> dealt;
    for (const auto& column : *game->PlayStacks)
        dealt.push_back(column->Cards->ToArray());

    // A press on a card that carries a card out of order lifts nothing.
    std::shared_ptr<Card> stuck;
    // The inner test is written j + 1 < size because size - 1 would wrap round for an empty
    // column. Once a card is found, the remaining columns are passed over.
    for (const auto& column : dealt)
        for (std::size_t j = 0; j + 1 < column.size() && !stuck; ++j)
            if (!Solver::FitsOn(Solver::CardId(*column[j]), Solver::CardId(*column[j + 1])))
                stuck = column[j];
    ASSERT_TRUE(stuck);
    auto stuckAt = Point{double(stuck->LocationX()), double(stuck->LocationY())};
    DragTo(stuck, StackNamed("TempStack 0"));
    // Gives a slide, had one begun, time to end before the position is compared.
    driver.Advance(1000);
    EXPECT_EQ(Played(Sounds_Assets::drag), 0);
    EXPECT_EQ((Point{double(stuck->LocationX()), double(stuck->LocationY())}), stuckAt);
    EXPECT_EQ(StackNamed("TempStack 0")->Cards->Count(), 0);

    // A drop in reach of no stack slides back and counts nothing.
    auto loose = dealt[0].back();
    DragTo(loose, Point{360, 520});
    // One and not two: the press on the stuck card made no drag sound.
    EXPECT_EQ(Played(Sounds_Assets::drag), 1);
    driver.Advance(1000);
    EXPECT_EQ((Point{double(loose->LocationX()), double(loose->LocationY())}), (Point{24, 312}));
    EXPECT_EQ(loose->CurrentStack(), game->PlayStacks->At(0));
    EXPECT_EQ(MovesText(), "Moves: 0");
    // Searched from the first line, so this covers the stuck card's attempt as well.
    EXPECT_EQ(Lines(0).find("HistoryMove"), std::string::npos);

    auto solution = Solver::Search(500'000).Solve(Model());
    ASSERT_TRUE(solution) << "the seeded deal should have a solution";
    // The whole solution has to fit in the history, or the undo loop could not get back to the
    // deal.
    ASSERT_LT(solution->size(), AeroNavigationBar_HistoryInfo::MaxSteps);

    Solver::Position model = Model();
    std::vector<Step> played;
    // Counted from one, so that n is also the number the moves text must show after the move.
    for (std::size_t n = 1; n <= solution->size(); ++n) {
        const auto& m = (*solution)[n - 1];
        auto from = StackOf(m.from, m.fromIndex);
        auto to = StackOf(m.to, m.toIndex);
        // Looked up before the drag, since afterwards the same depth may be empty.
        auto card = from->Cards->At(m.depth);
        SCOPED_TRACE("move " + std::to_string(n) + ": " + card->ToString() + " to " + to->Name);
        // Counted while the card still lies in its old stack; the log line must name the cards
        // that rode on it when it was lifted.
        std::size_t carried = card->StackedCards().size();
        std::size_t linesBefore = ConsoleLines().size();
        int dragsBefore = Played(Sounds_Assets::drag);

        DragTo(card, to);
        played.push_back({card, from, to});
        model = model.After(m);
        // Ends the test at the first difference, because the later moves index into the position
        // this one should have left.
        ASSERT_EQ(Model(), model);

        EXPECT_EQ(Played(Sounds_Assets::drag), dragsBefore + 1);
        EXPECT_EQ(MovesText(), "Moves: " + std::to_string(n));
        EXPECT_EQ(CardsLeftText(), "Cards left: " + std::to_string(52 - OnFoundations()));
        const auto& lines = ConsoleLines();
        ASSERT_GT(lines.size(), linesBefore);
        EXPECT_EQ(lines.back(), "{ HistoryMove = " + card->ToString() + ", StackedCards = " + std::to_string(carried) +
                                    ", Previous = " + from->Name + ", Current = " + to->Name + " }");
        // The foundation writes its line ahead of the move's, so it is second from the end. The
        // set-up lines alone keep that index in range.
        if (m.to == Solver::Place::Foundation)
            EXPECT_EQ(lines[lines.size() - 2], "GoalStacks ForEachNewItem { Y = 0 }");
        else
            EXPECT_EQ(Lines(linesBefore).find("GoalStacks"), std::string::npos);

        // A king moved to another column does not count, only one that reaches a foundation.
        bool king = card->Info->Rank == static_cast<int>(RankCode::King) && m.to == Solver::Place::Foundation;
        bool last = n == solution->size();
        // Checked before the clock moves, since the smile of any king but the last is gone 600 ms
        // later.
        EXPECT_EQ(game->KingSmile()->IsVisible(), king);
        if (king) {
            EXPECT_EQ(card->VisibleSide(), 1);
            EXPECT_EQ(Played(Sounds_Assets::win), last ? 1 : 0);
            EXPECT_EQ(game->GameOverBox()->Text(), last ? "Congratulations! You Won!" : "");
        }
        // 599 ms and then 1 more pin the smile's end to exactly 600 ms; with the last 400 the move
        // takes 1000 ms, as in the other branch. After the winning king the smile stays, so that
        // move goes to the other branch.
        if (king && !last) {
            driver.Advance(599);
            EXPECT_TRUE(game->KingSmile()->IsVisible());
            driver.Advance(1);
            EXPECT_FALSE(game->KingSmile()->IsVisible());
            driver.Advance(400);
        } else {
            driver.Advance(1000);
        }
    }

    EXPECT_TRUE(Model().Won());
    EXPECT_EQ(Played(Sounds_Assets::win), 1);
    EXPECT_EQ(game->GameOverBox()->Text(), "Congratulations! You Won!");
    EXPECT_TRUE(game->KingSmile()->IsVisible());
    EXPECT_EQ(CardsLeftText(), "Cards left: 0");
    EXPECT_EQ(game->MyStatus->ScoreBox()->Text(), "");
    for (const auto& foundation : *game->GoalStacks) {
        // The thirteen cards must be there before index 12, the last of them, is read.
        ASSERT_EQ(foundation->Cards->Count(), 13);
        EXPECT_EQ(foundation->Cards->At(12)->VisibleSide(), 1);
    }
    EXPECT_EQ(Played(Sounds_Assets::deal), 0);
    EXPECT_EQ(bar->History->GoBack().Count(), solution->size());

    // Back to the deal, one step at a time, each slide ending before the next
    // step (a slide across the table takes about a second).
    constexpr int SlideMs = 2000;
    // With n counted from one, the unsigned counter ends at zero instead of wrapping below it.
    for (std::size_t n = played.size(); n >= 1; --n) {
        const auto& step = played[n - 1];
        SCOPED_TRACE("undo " + std::to_string(n) + ": " + step.card->ToString());
        int dealsBefore = Played(Sounds_Assets::deal);
        bool king = step.card->Info->Rank == static_cast<int>(RankCode::King) && game->GoalStacks->Contains(step.to);
        bar->GoBack.Raise();
        if (king) {
            EXPECT_EQ(step.card->VisibleSide(), 0);
        }
        // The card changes stacks as soon as the event is raised, while its place on the table is
        // right only after the slide.
        EXPECT_EQ(step.card->CurrentStack(), step.from);
        EXPECT_EQ(Played(Sounds_Assets::deal), dealsBefore + 1);
        EXPECT_EQ(MovesText(), "Moves: " + std::to_string(n - 1));
        EXPECT_EQ(CardsLeftText(), "Cards left: " + std::to_string(52 - OnFoundations()));
        driver.Advance(SlideMs);
        auto home = step.card->LocationInStack();
        EXPECT_EQ((Point{double(step.card->LocationX()), double(step.card->LocationY())}), home);
    }
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(game->PlayStacks->At(c)->Cards->ToArray(), dealt[c]);
    EXPECT_EQ(CardsLeftText(), "Cards left: 52");
    // With every move taken back, the whole solution lies on the forward side.
    EXPECT_EQ(bar->History->GoForward().Count(), solution->size());

    // And forward again to the win, which sounds a second time.
    for (std::size_t n = 1; n <= played.size(); ++n) {
        const auto& step = played[n - 1];
        SCOPED_TRACE("redo " + std::to_string(n) + ": " + step.card->ToString());
        int dealsBefore = Played(Sounds_Assets::deal);
        bar->GoForward.Raise();
        EXPECT_EQ(step.card->CurrentStack(), step.to);
        EXPECT_EQ(Played(Sounds_Assets::deal), dealsBefore + 1);
        EXPECT_EQ(MovesText(), "Moves: " + std::to_string(n));
        EXPECT_EQ(CardsLeftText(), "Cards left: " + std::to_string(52 - OnFoundations()));
        driver.Advance(SlideMs);
    }
    EXPECT_TRUE(Model().Won());
    // The count runs on from the first win: one from the drags and one from the redo.
    EXPECT_EQ(Played(Sounds_Assets::win), 2);
    EXPECT_EQ(game->GameOverBox()->Text(), "Congratulations! You Won!");
}
