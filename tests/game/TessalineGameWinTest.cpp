#include "TessalineGameFixture.h"

#include "toolkit/AeroNavigationBar.h"

#include <array>
#include <optional>
#include <queue>
#include <unordered_set>

namespace {

// A small solver for the game's rules over a plain model of the table:
// cards are 0..51, suit-major, Ace first. A foundation move is played at once
// when no card could still need to lie on the card it buries.
namespace Solver {

int SuitOf(int id) { return id / 13 + 1; }
int FaceOf(int id) { return id % 13 + 1; }
bool IsRed(int id) { return SuitOf(id) >= 3; }
bool FitsOn(int below, int card) { return IsRed(below) != IsRed(card) && FaceOf(card) == FaceOf(below) - 1; }

enum class Place { Column, Cell, Foundation };

struct Move {
    Place from;
    int fromIndex;
    // Position in the column of the card taken with the cards on it.
    int depth;
    Place to;
    int toIndex;
};

struct Position {
    std::array<std::vector<int>, 8> columns;
    std::array<int, 4> cells{-1, -1, -1, -1};
    // The face value on top of each suit's foundation, 0 for none.
    std::array<int, 4> foundations{};

    bool operator==(const Position&) const = default;

    bool Won() const
    {
        for (int f : foundations)
            if (f != 13)
                return false;
        return true;
    }

    std::string Key() const
    {
        std::vector<std::string> parts;
        for (const auto& column : columns)
            parts.emplace_back(column.begin(), column.end());
        std::sort(parts.begin(), parts.end());
        std::array<int, 4> sortedCells = cells;
        std::sort(sortedCells.begin(), sortedCells.end());
        std::string key(sortedCells.begin(), sortedCells.end());
        for (const auto& part : parts)
            key += '|' + part;
        return key;
    }

    Position After(const Move& m) const
    {
        Position next = *this;
        std::vector<int> taken;
        if (m.from == Place::Column) {
            auto& column = next.columns[m.fromIndex];
            taken.assign(column.begin() + m.depth, column.end());
            column.resize(m.depth);
        } else {
            taken = {next.cells[m.fromIndex]};
            next.cells[m.fromIndex] = -1;
        }
        if (m.to == Place::Column)
            next.columns[m.toIndex].insert(next.columns[m.toIndex].end(), taken.begin(), taken.end());
        else if (m.to == Place::Cell)
            next.cells[m.toIndex] = taken.front();
        else
            next.foundations[SuitOf(taken.front()) - 1] = FaceOf(taken.front());
        return next;
    }

    // Where the run at the bottom of a column starts.
    int RunStart(int c) const
    {
        const auto& column = columns[c];
        int start = static_cast<int>(column.size()) - 1;
        while (start > 0 && FitsOn(column[start - 1], column[start]))
            --start;
        return start;
    }

    std::vector<Move> Moves() const
    {
        std::vector<Move> moves;
        auto toFoundation = [&](int card) { return FaceOf(card) == foundations[SuitOf(card) - 1] + 1; };
        auto safe = [&](int card) {
            int face = FaceOf(card);
            if (face <= 2)
                return true;
            for (int s = 1; s <= 4; ++s)
                if ((s >= 3) != IsRed(card) && foundations[s - 1] < face - 1)
                    return false;
            return true;
        };
        for (int c = 0; c < 8; ++c) {
            if (columns[c].empty())
                continue;
            int top = columns[c].back();
            if (toFoundation(top)) {
                Move m{Place::Column, c, static_cast<int>(columns[c].size()) - 1, Place::Foundation, SuitOf(top) - 1};
                if (safe(top))
                    return {m};
                moves.push_back(m);
            }
        }
        for (int i = 0; i < 4; ++i) {
            if (cells[i] >= 0 && toFoundation(cells[i])) {
                Move m{Place::Cell, i, 0, Place::Foundation, SuitOf(cells[i]) - 1};
                if (safe(cells[i]))
                    return {m};
                moves.push_back(m);
            }
        }
        int emptyColumn = -1;
        for (int c = 0; c < 8 && emptyColumn < 0; ++c)
            if (columns[c].empty())
                emptyColumn = c;
        int emptyCell = -1;
        for (int i = 0; i < 4 && emptyCell < 0; ++i)
            if (cells[i] < 0)
                emptyCell = i;

        for (int s = 0; s < 8; ++s) {
            if (columns[s].empty())
                continue;
            int size = static_cast<int>(columns[s].size());
            for (int d = 0; d < 8; ++d) {
                if (d == s || columns[d].empty())
                    continue;
                for (int k = RunStart(s); k < size; ++k)
                    if (FitsOn(columns[d].back(), columns[s][k]))
                        moves.push_back({Place::Column, s, k, Place::Column, d});
            }
        }
        for (int i = 0; i < 4; ++i) {
            if (cells[i] < 0)
                continue;
            for (int d = 0; d < 8; ++d)
                if (!columns[d].empty() && FitsOn(columns[d].back(), cells[i]))
                    moves.push_back({Place::Cell, i, 0, Place::Column, d});
        }
        if (emptyColumn >= 0) {
            for (int s = 0; s < 8; ++s) {
                int size = static_cast<int>(columns[s].size());
                for (int k = std::max(1, RunStart(s)); k < size; ++k)
                    moves.push_back({Place::Column, s, k, Place::Column, emptyColumn});
            }
            for (int i = 0; i < 4; ++i)
                if (cells[i] >= 0)
                    moves.push_back({Place::Cell, i, 0, Place::Column, emptyColumn});
        }
        if (emptyCell >= 0)
            for (int s = 0; s < 8; ++s)
                if (!columns[s].empty())
                    moves.push_back(
                        {Place::Column, s, static_cast<int>(columns[s].size()) - 1, Place::Cell, emptyCell});
        return moves;
    }
};

// Best first: the position that looks nearest the win is opened next, with
// a small charge per move so that the solution stays short. Positions
// already seen are not opened again.
class Search {
public:
    explicit Search(std::size_t limit) : limit_(limit) {}

    std::optional<std::vector<Move>> Solve(const Position& start)
    {
        struct Node {
            Position position;
            int parent;
            Move move;
            int depth;
        };
        std::vector<Node> nodes{{start, -1, {}, 0}};
        using Entry = std::pair<int, int>; // cost, node
        std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
        open.push({Cost(start, 0), 0});
        std::unordered_set<std::string> seen{start.Key()};
        while (!open.empty() && nodes.size() < limit_) {
            int index = open.top().second;
            open.pop();
            if (nodes[index].position.Won()) {
                std::vector<Move> path;
                for (int i = index; nodes[i].parent >= 0; i = nodes[i].parent)
                    path.push_back(nodes[i].move);
                std::reverse(path.begin(), path.end());
                return path;
            }
            for (const auto& m : nodes[index].position.Moves()) {
                Position next = nodes[index].position.After(m);
                if (!seen.insert(next.Key()).second)
                    continue;
                int depth = nodes[index].depth + 1;
                nodes.push_back({std::move(next), index, m, depth});
                open.push({Cost(nodes.back().position, depth), static_cast<int>(nodes.size()) - 1});
            }
        }
        return std::nullopt;
    }

private:
    // Cards still to go up, cards lying out of order, and free places.
    static int Cost(const Position& p, int depth)
    {
        int cost = depth;
        for (int f : p.foundations)
            cost += 10 * (13 - f);
        for (const auto& column : p.columns) {
            if (column.empty())
                cost -= 8;
            for (std::size_t j = 1; j < column.size(); ++j)
                if (!FitsOn(column[j - 1], column[j]))
                    cost += 6;
        }
        for (int cell : p.cells)
            cost += cell >= 0 ? 3 : 0;
        return cost;
    }

    std::size_t limit_;
};

} // namespace Solver

int CardId(const Card& card)
{
    int rank = card.Info->Rank;
    int face = rank == 1 ? 1 : 15 - rank;
    return (card.Info->Suit - 1) * 13 + face - 1;
}

} // namespace

// A seeded deal won through the pointer alone, move by move as the solver
// found them, then taken back to the deal and played forward again through
// the history's back and forward steps.
class TessalineGameWinTest : public TessalineGameFixture {
protected:
    Solver::Position Model() const
    {
        Solver::Position p;
        for (int c = 0; c < 8; ++c)
            for (const auto& card : *game->PlayStacks->At(c)->Cards)
                p.columns[c].push_back(CardId(*card));
        for (int i = 0; i < 4; ++i)
            if (game->TempStacks->At(i)->Cards->Count() == 1)
                p.cells[i] = CardId(*game->TempStacks->At(i)->Cards->At(0));
        for (int f = 0; f < 4; ++f)
            for (const auto& card : *game->GoalStacks->At(f)->Cards)
                p.foundations[Solver::SuitOf(CardId(*card)) - 1] = Solver::FaceOf(CardId(*card));
        return p;
    }

    std::shared_ptr<CardStack> StackOf(Solver::Place place, int index) const
    {
        switch (place) {
        case Solver::Place::Column:
            return game->PlayStacks->At(index);
        case Solver::Place::Cell:
            return game->TempStacks->At(index);
        case Solver::Place::Foundation:
            break;
        }
        // The model keeps a suit's foundation by suit; the table takes any
        // Ace on any empty foundation, so a suit's Ace decides where it is.
        for (const auto& stack : *game->GoalStacks)
            if (stack->Cards->Count() > 0 && stack->Cards->At(0)->Info->Suit == index + 1)
                return stack;
        for (const auto& stack : *game->GoalStacks)
            if (stack->Cards->Count() == 0)
                return stack;
        return nullptr;
    }

    int OnFoundations() const
    {
        int n = 0;
        for (const auto& stack : *game->GoalStacks)
            n += stack->Cards->Count();
        return n;
    }

    std::string Lines(std::size_t from) const
    {
        std::string text;
        for (std::size_t i = from; i < ConsoleLines().size(); ++i)
            text += ConsoleLines()[i] + "\n";
        return text;
    }

    struct Step {
        std::shared_ptr<Card> card;
        std::shared_ptr<CardStack> from;
        std::shared_ptr<CardStack> to;
    };
};

TEST_F(TessalineGameWinTest, ASeededDealIsWonThroughThePointerAndTakenBackAndForwardAgain)
{
    auto bar = AeroNavigationBar::Create();
    game->History = bar;
    const std::vector<std::string> setUpLines = {"--- tessaline ---",      "adding card infos... ",
                                                 "creating stacklists... ", "creating goalstack... ",
                                                 "creating tempstack... ",  "creating playstack... "};
    ASSERT_GE(ConsoleLines().size(), setUpLines.size());
    EXPECT_EQ(std::vector<std::string>(ConsoleLines().begin(), ConsoleLines().begin() + 6), setUpLines);

    std::vector<std::vector<std::shared_ptr<Card>>> dealt;
    for (const auto& column : *game->PlayStacks)
        dealt.push_back(column->Cards->ToArray());

    // A press on a card that carries a card out of order lifts nothing.
    std::shared_ptr<Card> stuck;
    for (const auto& column : dealt)
        for (std::size_t j = 0; j + 1 < column.size() && !stuck; ++j)
            if (!Solver::FitsOn(CardId(*column[j]), CardId(*column[j + 1])))
                stuck = column[j];
    ASSERT_TRUE(stuck);
    auto stuckAt = Point{double(stuck->LocationX()), double(stuck->LocationY())};
    DragTo(stuck, StackNamed("TempStack 0"));
    driver.Advance(1000);
    EXPECT_EQ(Played(Sounds_Assets::drag), 0);
    EXPECT_EQ((Point{double(stuck->LocationX()), double(stuck->LocationY())}), stuckAt);
    EXPECT_EQ(StackNamed("TempStack 0")->Cards->Count(), 0);

    // A drop in reach of no stack slides back and counts nothing.
    auto loose = dealt[0].back();
    DragTo(loose, Point{360, 520});
    EXPECT_EQ(Played(Sounds_Assets::drag), 1);
    driver.Advance(1000);
    EXPECT_EQ((Point{double(loose->LocationX()), double(loose->LocationY())}), (Point{24, 312}));
    EXPECT_EQ(loose->CurrentStack(), game->PlayStacks->At(0));
    EXPECT_EQ(MovesText(), "Moves: 0");
    EXPECT_EQ(Lines(0).find("HistoryMove"), std::string::npos);

    auto solution = Solver::Search(500'000).Solve(Model());
    ASSERT_TRUE(solution) << "the seeded deal should have a solution";
    ASSERT_LT(solution->size(), AeroNavigationBar_HistoryInfo::MaxSteps);

    Solver::Position model = Model();
    std::vector<Step> played;
    for (std::size_t n = 1; n <= solution->size(); ++n) {
        const auto& m = (*solution)[n - 1];
        auto from = StackOf(m.from, m.fromIndex);
        auto to = StackOf(m.to, m.toIndex);
        auto card = from->Cards->At(m.depth);
        SCOPED_TRACE("move " + std::to_string(n) + ": " + card->ToString() + " to " + to->Name);
        std::size_t carried = card->StackedCards().size();
        std::size_t linesBefore = ConsoleLines().size();
        int dragsBefore = Played(Sounds_Assets::drag);

        DragTo(card, to);
        played.push_back({card, from, to});
        model = model.After(m);
        ASSERT_EQ(Model(), model);

        EXPECT_EQ(Played(Sounds_Assets::drag), dragsBefore + 1);
        EXPECT_EQ(MovesText(), "Moves: " + std::to_string(n));
        EXPECT_EQ(CardsLeftText(), "Cards left: " + std::to_string(52 - OnFoundations()));
        const auto& lines = ConsoleLines();
        ASSERT_GT(lines.size(), linesBefore);
        EXPECT_EQ(lines.back(), "{ HistoryMove = " + card->ToString() + ", StackedCards = " + std::to_string(carried) +
                                    ", Previous = " + from->Name + ", Current = " + to->Name + " }");
        if (m.to == Solver::Place::Foundation)
            EXPECT_EQ(lines[lines.size() - 2], "GoalStacks ForEachNewItem { Y = 0 }");
        else
            EXPECT_EQ(Lines(linesBefore).find("GoalStacks"), std::string::npos);

        bool king = card->Info->Rank == static_cast<int>(RankCode::King) && m.to == Solver::Place::Foundation;
        bool last = n == solution->size();
        EXPECT_EQ(game->KingSmile()->IsVisible(), king);
        if (king) {
            EXPECT_EQ(card->VisibleSide(), 1);
            EXPECT_EQ(Played(Sounds_Assets::win), last ? 1 : 0);
            EXPECT_EQ(game->GameOverBox()->Text(), last ? "Congratulations! You Won!" : "");
        }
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
        ASSERT_EQ(foundation->Cards->Count(), 13);
        EXPECT_EQ(foundation->Cards->At(12)->VisibleSide(), 1);
    }
    EXPECT_EQ(Played(Sounds_Assets::deal), 0);
    EXPECT_EQ(bar->History->GoBack().Count(), solution->size());

    // Back to the deal, one step at a time, each slide ending before the next
    // step (a slide across the table takes about a second).
    constexpr int SlideMs = 2000;
    for (std::size_t n = played.size(); n >= 1; --n) {
        const auto& step = played[n - 1];
        SCOPED_TRACE("undo " + std::to_string(n) + ": " + step.card->ToString());
        int dealsBefore = Played(Sounds_Assets::deal);
        bool king = step.card->Info->Rank == static_cast<int>(RankCode::King) && game->GoalStacks->Contains(step.to);
        bar->GoBack.Raise();
        if (king) {
            EXPECT_EQ(step.card->VisibleSide(), 0);
        }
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
    EXPECT_EQ(Played(Sounds_Assets::win), 2);
    EXPECT_EQ(game->GameOverBox()->Text(), "Congratulations! You Won!");
}
