#pragma once

#include "cards/Card.h"
#include "cards/CardInfo.h"
#include "cards/CardStack.h"
#include "game/TessalineGame.h"
#include "platform/Headless.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <queue>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

// A small solver for the game's rules over a plain model of the table:
// cards are 0..51, suit-major, Ace first. A foundation move is played at once
// when no card could still need to lie on the card it buries.
namespace Solver {

inline int SuitOf(int id) { return id / 13 + 1; }
inline int FaceOf(int id) { return id % 13 + 1; }
inline bool IsRed(int id) { return SuitOf(id) >= 3; }
inline bool FitsOn(int below, int card) { return IsRed(below) != IsRed(card) && FaceOf(card) == FaceOf(below) - 1; }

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

// The model's id of a card of the table.
inline int CardId(const Card& card)
{
    int rank = card.Info->Rank;
    int face = rank == 1 ? 1 : 15 - rank;
    return (card.Info->Suit - 1) * 13 + face - 1;
}

// The game's table as the solver sees it.
inline Position ModelOf(const TessalineGame& game)
{
    Position p;
    for (int c = 0; c < 8; ++c)
        for (const auto& card : *game.PlayStacks->At(c)->Cards)
            p.columns[c].push_back(CardId(*card));
    for (int i = 0; i < 4; ++i)
        if (game.TempStacks->At(i)->Cards->Count() == 1)
            p.cells[i] = CardId(*game.TempStacks->At(i)->Cards->At(0));
    for (int f = 0; f < 4; ++f)
        for (const auto& card : *game.GoalStacks->At(f)->Cards)
            p.foundations[SuitOf(CardId(*card)) - 1] = FaceOf(CardId(*card));
    return p;
}

// The game's stack that a place of the model stands for.
inline std::shared_ptr<CardStack> StackOf(const TessalineGame& game, Place place, int index)
{
    switch (place) {
    case Place::Column:
        return game.PlayStacks->At(index);
    case Place::Cell:
        return game.TempStacks->At(index);
    case Place::Foundation:
        break;
    }
    // The model keeps a suit's foundation by suit; the table takes any
    // Ace on any empty foundation, so a suit's Ace decides where it is.
    for (const auto& stack : *game.GoalStacks)
        if (stack->Cards->Count() > 0 && stack->Cards->At(0)->Info->Suit == index + 1)
            return stack;
    for (const auto& stack : *game.GoalStacks)
        if (stack->Cards->Count() == 0)
            return stack;
    return nullptr;
}

inline int OnFoundations(const TessalineGame& game)
{
    int n = 0;
    for (const auto& stack : *game.GoalStacks)
        n += stack->Cards->Count();
    return n;
}

// Where a press takes a card: inside the strip of it that a card lying on it
// leaves uncovered.
constexpr double GripX = CardInfo::Width / 2;
constexpr double GripY = TessalineGame::ColumnFan / 2;

// The pointer's way, in stage coordinates, for lifting the card and carrying
// it in a few steps until its corner lies on the given point of the table,
// the game lying at origin on the stage: press at the first point, release
// at the last (HeadlessDriver::Drag).
inline std::vector<Point> DragPath(Point origin, const Card& card, Point corner)
{
    Point from{origin.X + card.LocationX() + GripX, origin.Y + card.LocationY() + GripY};
    Point to{origin.X + corner.X + GripX, origin.Y + corner.Y + GripY};
    constexpr int Steps = 4;
    std::vector<Point> path{from};
    for (int k = 1; k <= Steps; ++k)
        path.push_back({from.X + (to.X - from.X) * k / Steps, from.Y + (to.Y - from.Y) * k / Steps});
    return path;
}

} // namespace Solver
