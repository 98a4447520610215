/*
 * Checks how one card shows its sides, slides, fades, changes stacks and answers the pointer.
 * Tests move time on with driver.Advance and Settle, so a slide can be inspected between ticks of
 * 33. Moves given a callback start at once and may overlap, while moves without one, and moves to
 * a stack, take turns on deck->AnimatedMoveToChain. Tests queue their own step there with Continue
 * to learn when the chain moves on, and the step calls signalNext to let the next one start.
 */
#include "CardTableFixture.h"

#include "common/ArgumentNullException.h"
#include "common/FutureExtensions.h"

#include <gtest/gtest.h>

#include <stdexcept>

class CardTest : public CardTableFixture {
protected:
    // Face up and in no stack, so placement starts from (0, 0) with no stack margin involved.
    std::shared_ptr<Card> NewCard()
    {
        auto card = deck->FetchCard();
        card->SetVisibleSide(0);
        return card;
    }
};

TEST_F(CardTest, MadeOnlyWithATable)
{
    try {
        Card::Create(nullptr, std::make_shared<CardInfo>(1, 1));
        FAIL() << "a card without a table was made";
    } catch (const ArgumentNullException& e) {
        // The text is the bare parameter name. An exception of another type would escape this
        // handler and fail the test too.
        EXPECT_STREQ(e.what(), "deck");
    }
}

TEST_F(CardTest, ANewCardShowsItsBackAtTheOriginOnTopOfTheHitLayer)
{
    // Side 1 is the back, side 0 the face. The overlay is already in the table's hit layer,
    // although the container has no parent yet.
    auto card = deck->FetchCard();
    EXPECT_EQ(card->VisibleSide(), 1);
    EXPECT_FALSE(card->ImageTopSide->IsVisible());
    EXPECT_TRUE(card->ImageBackSide->IsVisible());
    EXPECT_EQ(card->ImageBackSide->Width(), 72);
    EXPECT_EQ(card->Overlay()->Cursor(), Cursor::Arrow);
    EXPECT_EQ(card->Overlay()->Parent(), deck->Overlay());
    EXPECT_EQ(deck->Overlay()->Children().back(), card->Overlay());
    EXPECT_EQ(card->Container()->Parent(), nullptr);
    EXPECT_EQ(card->CurrentStack(), nullptr);
    EXPECT_EQ(card->AnimatedOpacity(), 1);
    EXPECT_FALSE(card->AnimatedMoveToActive());
    EXPECT_TRUE(card->Info->Visible);

    card->SetVisibleSide(0);
    EXPECT_TRUE(card->ImageTopSide->IsVisible());
    EXPECT_FALSE(card->ImageBackSide->IsVisible());
    EXPECT_EQ(card->Overlay()->Cursor(), Cursor::Hand);
    card->SetVisibleSide(1);
    EXPECT_FALSE(card->ImageTopSide->IsVisible());
    EXPECT_EQ(card->Overlay()->Cursor(), Cursor::Arrow);
}

TEST_F(CardTest, AMoveToItsOwnLocationArrivesWithinTheCall)
{
    auto card = NewCard();
    card->MoveTo(30, 40);
    int signals = 0;
    // With no distance to cover, the callback runs inside the call, so whatever it uses must be
    // ready beforehand.
    card->AnimatedMoveTo(30, 40, [&] { ++signals; });
    EXPECT_EQ(signals, 1);
    EXPECT_FALSE(card->AnimatedMoveToActive());
    Settle();
    EXPECT_EQ(signals, 1);
    EXPECT_EQ(card->LocationX(), 30);
}

TEST_F(CardTest, MoveOf100TakesTwentyThreeTicks)
{
    auto card = NewCard();
    // The positions fit closing a sixth of the remaining distance per tick and dropping the
    // fraction: 16.67, 30.56, 42.13, 51.77. That rule alone gives 98.49 on tick 23, so the last
    // tick must put the card on its exact goal.
    std::vector<int> xs;
    int signals = 0;
    bool activeAtSignal = true;
    card->AnimatedMoveTo(100, 0, [&] {
        ++signals;
        // Read inside the callback because the flag has to be down before the signal, not just
        // after it.
        activeAtSignal = card->AnimatedMoveToActive();
    });
    EXPECT_TRUE(card->AnimatedMoveToActive());
    for (int tick = 0; tick < 23; ++tick) {
        EXPECT_EQ(signals, 0) << "before tick " << tick + 1;
        driver.Advance(33);
        xs.push_back(card->LocationX());
    }
    EXPECT_EQ(std::vector<int>(xs.begin(), xs.begin() + 4), (std::vector<int>{16, 30, 42, 51}));
    EXPECT_EQ(xs[21], 98);
    EXPECT_EQ(xs[22], 100);
    EXPECT_EQ(signals, 1);
    EXPECT_FALSE(activeAtSignal);
    // Overlay and container are separate elements; if one lagged, the card would be seen in one
    // place and clicked in another.
    EXPECT_EQ(card->Overlay()->Left(), 100);
    EXPECT_EQ(card->Container()->Left(), 100);
    Settle();
    EXPECT_EQ(signals, 1);
}

TEST_F(CardTest, AMoveGivesUpWhenSomethingElsePlacesTheCard)
{
    auto card = NewCard();
    int signals = 0;
    card->AnimatedMoveTo(100, 0, [&] { ++signals; });
    driver.Advance(33);
    // The slide had brought the card to x 16. It ends on its next tick, not here, and still runs
    // its callback, which therefore means that the move is over, not that its goal was reached.
    card->MoveTo(5, 5);
    EXPECT_EQ(signals, 0);
    driver.Advance(33);
    EXPECT_EQ(signals, 1);
    EXPECT_FALSE(card->AnimatedMoveToActive());
    Settle();
    EXPECT_EQ(card->LocationX(), 5);
    EXPECT_EQ(card->LocationY(), 5);
    EXPECT_EQ(signals, 1);
}

TEST_F(CardTest, OfTwoOverlappingMovesTheFirstToMoveTheCardWins)
{
    auto card = NewCard();
    int first = 0, second = 0;
    card->AnimatedMoveTo(100, 0, [&] { ++first; });
    card->AnimatedMoveTo(0, 100, [&] { ++second; });
    // The first slide moves the card on this tick, and the second then gives up. The active flag
    // stays up because one slide ending must not clear it for the other.
    driver.Advance(33);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(card->AnimatedMoveToActive());
    Settle();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(card->AnimatedMoveToActive());
    EXPECT_EQ(card->LocationX(), 100);
    EXPECT_EQ(card->LocationY(), 0);
}

TEST_F(CardTest, QueuedMovesRunOneAfterTheOtherOnTheTablesChain)
{
    auto card = NewCard();
    card->AnimatedMoveTo(60, 0);
    // Fractions are dropped, so the goal is (60, 30).
    card->AnimatedMoveTo(Point{60.7, 30.2});
    std::vector<std::string> later;
    Continue(deck->AnimatedMoveToChain, [&](std::function<void()> signalNext) {
        later.push_back(std::to_string(card->LocationX()) + "," + std::to_string(card->LocationY()));
        signalNext();
    });

    // The second move waits for the first, and starts within the tick on
    // which the first arrives: the card never rests in between.
    while (card->LocationX() < 60) {
        EXPECT_EQ(card->LocationY(), 0);
        driver.Advance(33);
    }
    // x has reached 60 but y is still 0: the second slide is active and first moves the card on
    // the next tick.
    EXPECT_EQ(card->LocationY(), 0);
    EXPECT_TRUE(card->AnimatedMoveToActive());
    EXPECT_TRUE(later.empty());
    Settle();
    EXPECT_EQ(later, (std::vector<std::string>{"60,30"}));
    EXPECT_FALSE(card->AnimatedMoveToActive());
}

TEST_F(CardTest, AnimatedMoveToStackMovesARunOfThreeAsOneStep)
{
    auto from = AddStack("from", 10, 10, 4);
    auto to = AddStack("to", 300, 100, 1, {0, 20});
    auto below = to->Cards->At(0);
    // The card at index 1 brings those above it, indexes 1 to 3, and leaves the bottom card
    // behind.
    auto run = from->Cards->At(1)->SelectedCards();
    ASSERT_EQ(run.size(), 3u);
    std::vector<std::string> events;
    for (std::size_t i = 0; i < run.size(); ++i) {
        // The index is captured by value because the handlers run after the loop has ended.
        run[i]->Moved.Add([&, i] { events.push_back("moved " + std::to_string(i)); });
        run[i]->MovedByLocalPlayer.Add([&, i] { events.push_back("local " + std::to_string(i)); });
    }
    std::vector<std::string> nextStep;
    // The call on the lowest card carries the whole run. The chain is idle, so the attaching
    // happens before the call returns.
    run[0]->AnimatedMoveToStack(to, std::make_shared<Future>());
    Continue(deck->AnimatedMoveToChain, [&](std::function<void()> signalNext) {
        for (const auto& card : run)
            nextStep.push_back(std::to_string(card->AnimatedMoveToActive()) + " " + std::to_string(card->LocationX()) +
                               "," + std::to_string(card->LocationY()));
        signalNext();
    });

    // Attached in their old order and announced once, before anything slid.
    EXPECT_EQ(events, (std::vector<std::string>{"moved 0", "moved 1", "moved 2", "local 0"}));
    EXPECT_EQ(to->Cards->ToArray(), (std::vector<std::shared_ptr<Card>>{below, run[0], run[1], run[2]}));
    EXPECT_EQ(from->Cards->Count(), 1);
    EXPECT_EQ(run[1]->PreviousStack(), from);
    EXPECT_TRUE(run[0]->AnimatedMoveToActive());
    // Later children lie on top. Both layers need the same order, or the card seen on top would
    // not be the one that takes the pointer.
    const auto& overlay = deck->Overlay()->Children();
    const auto& content = deck->Content()->Children();
    EXPECT_EQ(std::vector<std::shared_ptr<Element>>(overlay.end() - 3, overlay.end()),
              (std::vector<std::shared_ptr<Element>>{run[0]->Overlay(), run[1]->Overlay(), run[2]->Overlay()}));
    EXPECT_EQ(std::vector<std::shared_ptr<Element>>(content.end() - 3, content.end()),
              (std::vector<std::shared_ptr<Element>>{run[0]->Container(), run[1]->Container(), run[2]->Container()}));

    // Ten ticks are too few, since even a distance of 100 takes 23.
    driver.Advance(33 * 10);
    EXPECT_TRUE(nextStep.empty()) << "the chain moved on before the slides ended";
    Settle();
    // The chain went on only once all three had arrived at the next three places.
    EXPECT_EQ(nextStep, (std::vector<std::string>{"0 300,120", "0 300,140", "0 300,160"}));
    EXPECT_EQ(events.size(), 4u);
}

TEST_F(CardTest, AFailingMoveToAStackStillPassesTheChainOnOnce)
{
    auto from = AddStack("from", 10, 10, 2);
    auto refusing = AddStack("refusing", 300, 100);
    auto to = AddStack("to", 500, 100);
    // The list notifies after taking the card, so this throw lands in the middle of the attaching.
    refusing->Cards->ListChanged.Add([](BindingList<Card>&, const ListChangedEventArgs&) {
        throw std::runtime_error("the game failed on the new card");
    });
    auto first = from->Cards->At(0);
    auto second = from->Cards->At(1);
    // A slide keeps the chain busy, so that both steps queue behind it.
    second->AnimatedMoveTo(second->LocationX() + 50, second->LocationY());
    auto group = std::make_shared<Future>();
    first->AnimatedMoveToStack(refusing, group);
    int after = 0;
    Continue(deck->AnimatedMoveToChain, [&](std::function<void()> signalNext) {
        ++after;
        signalNext();
    });

    // The queued step runs inside a tick, so its exception comes out of Settle. The group must be
    // signalled and the chain passed on all the same, or later steps would wait forever.
    EXPECT_THROW(Settle(), std::runtime_error);
    EXPECT_FALSE(group->CanSignal());
    Settle();
    EXPECT_EQ(after, 1) << "the step queued after the failing one ran, once";
    // The chain is idle again: a new move runs at once.
    second->AnimatedMoveToStack(to, nullptr);
    EXPECT_EQ(second->CurrentStack()->Name, "to");
    Settle();
    EXPECT_EQ(after, 1);
}

TEST_F(CardTest, AttachToStackMovesTheCardToTheTopAndRaisesMoved)
{
    auto stack = AddStack("column", 0, 0, 3);
    auto card = stack->Cards->At(0);
    int moved = 0, local = 0;
    card->Moved.Add([&] { ++moved; });
    card->MovedByLocalPlayer.Add([&] { ++local; });
    std::vector<int> notices;
    // Kind times ten plus index: 20 is a removal at 0, 12 an addition at 2. Index 2 instead of 3
    // shows that the card leaves before it is added again, even within one stack.
    stack->Cards->ListChanged.Add([&](BindingList<Card>&, const ListChangedEventArgs& e) {
        notices.push_back(e.ListChangedType * 10 + e.NewIndex);
    });

    // A future signalled beforehand must not suppress either event.
    auto given = std::make_shared<Future>();
    given->Signal();
    card->AttachToStack(stack, given);

    EXPECT_EQ(notices, (std::vector<int>{20, 12}));
    EXPECT_EQ(Top(stack), card);
    EXPECT_EQ(card->PreviousStack(), stack);
    EXPECT_EQ(card->CurrentStack(), stack);
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(local, 1);
    // Attaching places nothing.
    EXPECT_EQ(card->LocationY(), 0);
}

TEST_F(CardTest, PressAndReleaseWithoutMovementIsAClick)
{
    auto stack = AddStack("column", 100, 100, 1);
    auto card = Top(stack);
    card->SetVisibleSide(1);
    card->Click.Add([&] { sounds.push_back("card click"); });
    stack->Click.Add([&](std::shared_ptr<Card> c) { sounds.push_back(c == card ? "stack click" : "wrong card"); });

    driver.Click(110, 110);
    EXPECT_EQ(sounds, (std::vector<std::string>{"click", "card click", "stack click"}));

    // A shift of (2, 1) is enough to drop both click events, though the sound is still heard.
    sounds.clear();
    driver.Press(110, 110);
    driver.Move(112, 111);
    driver.Release(112, 111);
    EXPECT_EQ(sounds, (std::vector<std::string>{"click"}));
}

TEST_F(CardTest, ACardInNoStack)
{
    auto card = NewCard();
    EXPECT_TRUE(card->StackedCards().empty());
    EXPECT_EQ(card->SelectedCards(), (std::vector<std::shared_ptr<Card>>{card}));
    EXPECT_EQ(card->LocationInStack(), (Point{0, 0}));
    // Dereferenced because the conversion to a stack belongs to Card, not to the shared_ptr.
    EXPECT_EQ(static_cast<std::shared_ptr<CardStack>>(*card), nullptr);
    card->MoveSelectionTo(7, 8);
    EXPECT_EQ(card->LocationX(), 7);
}

TEST_F(CardTest, MoveSelectionToFansByTheMarginOfTheStackTheCardsAreIn)
{
    auto stack = AddStack("column", 0, 0, 3, {1.5, 20.5});
    // The offset is index times margin, and the fraction is dropped last: the third card lands at
    // (200 + 3, 100 + 41). Dropping it card by card would give (202, 140).
    stack->Cards->At(0)->MoveSelectionTo(200, 100);
    std::vector<Point> placed;
    for (const auto& card : *stack)
        placed.push_back({static_cast<double>(card->LocationX()), static_cast<double>(card->LocationY())});
    EXPECT_EQ(placed, (std::vector<Point>{{200, 100}, {201, 120}, {203, 141}}));
    EXPECT_EQ(stack->Cards->At(2)->LocationInStack(), (Point{3, 41}));
}

TEST_F(CardTest, RankGoesThroughTheTablesMapping)
{
    deck->UnusedCards = {std::make_shared<CardInfo>(SuitCode::Hearts, RankCode::King),
                         std::make_shared<CardInfo>(SuitCode::Spades, RankCode::Ace)};
    auto first = deck->FetchCard();
    auto second = deck->FetchCard();
    // The test does not rely on which card is drawn first; Info->Rank is 2 for the king and 1 for
    // the ace.
    auto king = first->Info->Rank == 2 ? first : second;
    auto ace = king == first ? second : first;
    EXPECT_EQ(king->Rank(), 2);
    EXPECT_EQ(ace->Rank(), 1);
    // Replaced after the cards were made, so Rank() has to consult the table on each call.
    // ToString keeps naming the card by its own info.
    deck->GetRank = [](std::int32_t code) { return code == 1 ? 13 : code == 2 ? 1 : code; };
    EXPECT_EQ(king->Rank(), 1);
    EXPECT_EQ(ace->Rank(), 13);
    EXPECT_EQ(king->ToString(), "King Of Hearts");
}

TEST_F(CardTest, AnimatedOpacityFadesOnTheTweensTicks)
{
    auto card = NewCard();
    card->SetAnimatedOpacity(0.7);
    // Setting only starts the fade, and the getter gives the present value, not the goal.
    EXPECT_EQ(card->AnimatedOpacity(), 1);
    driver.Advance(33);
    EXPECT_LT(card->AnimatedOpacity(), 1);
    EXPECT_GT(card->AnimatedOpacity(), 0.7);
    Settle();
    // An exact comparison: the fade must end on 0.7 itself, not close to it.
    EXPECT_EQ(card->AnimatedOpacity(), 0.7);
    EXPECT_EQ(card->Container()->Opacity(), 0.7);
}
