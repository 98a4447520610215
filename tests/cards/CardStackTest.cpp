/*
 * Checks how a stack places its cards: the fan by its margin, the next free location and the order
 * on the table's two layers. Being on a table is what makes the difference: there an update moves
 * cards and hit targets and raises AfterUpdate, while off it only the stack itself moves. Adding a
 * card changes membership alone, so a caller who wants it in its place has to call Update. The
 * remaining tests cover clicks on an empty stack, turning the top card and the rule of one table
 * for each stack.
 */
#include "CardTableFixture.h"

#include "common/InvalidOperationException.h"

#include <gtest/gtest.h>

class CardStackTest : public CardTableFixture {};

TEST_F(CardStackTest, EmptyStackOnTablePlacesOnlyItsHitTargetAndShowsThePicture)
{
    int updates = 0;
    auto stack = CardStack::Create();
    stack->AfterUpdate.Add([&] { ++updates; });
    stack->MoveTo(40, 60);
    deck->Stacks->Add(stack);

    // MoveTo came before the stack had a table and raised nothing, so the single update is the one
    // made on joining.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(stack->FreeLocation(), stack->Location());
    EXPECT_EQ(stack->Overlay()->Parent(), deck->Overlay());
    EXPECT_EQ(stack->Overlay()->Left(), 40);
    EXPECT_EQ(stack->Overlay()->Top(), 60);
    EXPECT_EQ(stack->Container()->Parent(), deck->Content());
    EXPECT_EQ(stack->BackgroundImage->Parent(), stack->Container());
    EXPECT_EQ(stack->BackgroundImage->Source(), "assets/Orrendale.Lumivex.Cards/wendrel_empty.png");
    EXPECT_EQ(stack->BackgroundImage->Width(), 71);
}

// placed lists where three cards must lie for the given margin, and free is where a fourth would
// go. Only the cards are rounded to whole pixels; free keeps its fraction.
struct MarginCase {
    Point margin;
    std::vector<Point> placed;
    Point free;
};

TEST_F(CardStackTest, UpdateFansTheCardsByTheMarginRoundedDown)
{
    // Each card is rounded from its exact place, not from the rounded card before it. Margin 12.5
    // gives 50, 62.5 and 75, so 50, 62 and 75; adding to the rounded 62 would give 74. A negative
    // margin also rounds down: 96.5 becomes 96.
    const std::vector<MarginCase> cases = {
        {{0, 0}, {{100, 50}, {100, 50}, {100, 50}}, {100, 50}},
        {{0, 20}, {{100, 50}, {100, 70}, {100, 90}}, {100, 110}},
        {{0, 12.5}, {{100, 50}, {100, 62}, {100, 75}}, {100, 87.5}},
        {{-3.5, 0}, {{100, 50}, {96, 50}, {93, 50}}, {89.5, 50}},
    };
    for (const auto& c : cases) {
        auto stack = AddStack("", 100, 50, 3, c.margin);
        std::vector<Point> placed;
        for (const auto& card : *stack)
            placed.push_back({static_cast<double>(card->LocationX()), static_cast<double>(card->LocationY())});
        EXPECT_EQ(placed, c.placed) << "margin Y " << c.margin.Y;
        EXPECT_EQ(stack->FreeLocation(), c.free) << "margin Y " << c.margin.Y;
        // Pictures and hit targets lie where the card says it lies.
        EXPECT_EQ(Top(stack)->Container()->Top(), c.placed.back().Y);
        EXPECT_EQ(Top(stack)->Overlay()->Left(), c.placed.back().X);
    }
}

TEST_F(CardStackTest, UpdateStacksBothLayersInTheSameOrder)
{
    auto left = AddStack("left", 10, 10, 3);
    auto right = AddStack("right", 200, 10, 2);
    // Shuffle the layers, then let the left stack settle them again.
    right->Update();
    Top(left)->BringToFront();
    left->Cards->At(0)->BringOverlayToFront();
    left->Update();

    const auto& overlay = deck->Overlay()->Children();
    const auto& content = deck->Content()->Children();
    // The sizes are asserted first because end() - 4 on a shorter list would be undefined
    // behaviour.
    ASSERT_GE(overlay.size(), 4u);
    ASSERT_GE(content.size(), 3u);
    std::vector<std::shared_ptr<Element>> overlayTop(overlay.end() - 4, overlay.end());
    std::vector<std::shared_ptr<Element>> contentTop(content.end() - 3, content.end());
    // Four elements here against three below: the stack's own hit target is raised just ahead of
    // those of its cards.
    EXPECT_EQ(overlayTop,
              (std::vector<std::shared_ptr<Element>>{left->Overlay(), left->Cards->At(0)->Overlay(),
                                                     left->Cards->At(1)->Overlay(), left->Cards->At(2)->Overlay()}));
    EXPECT_EQ(contentTop,
              (std::vector<std::shared_ptr<Element>>{left->Cards->At(0)->Container(), left->Cards->At(1)->Container(),
                                                     left->Cards->At(2)->Container()}));
    // The stack's own picture stays beneath every card brought up after it.
    EXPECT_LT(ZIndex(left->Container()), ZIndex(right->Cards->At(0)->Container()));
    // The top card is hit first.
    EXPECT_EQ(driver.Stage()->HitTest({20, 40}), left->Cards->At(2)->Overlay());
}

TEST_F(CardStackTest, OffTheTableOnlyTheLocationAndContainerMove)
{
    auto stack = CardStack::Create();
    auto cards = deck->FetchCards(2);
    stack->Add(cards);
    int updates = 0;
    stack->AfterUpdate.Add([&] { ++updates; });

    stack->MoveTo(300, 40);
    stack->Update();

    EXPECT_EQ(stack->LocationX(), 300);
    EXPECT_EQ(stack->Container()->Left(), 300);
    EXPECT_EQ(stack->Overlay()->Parent(), nullptr);
    // The card belongs to the stack already but has not been moved: without a table, neither
    // MoveTo nor Update places cards.
    EXPECT_EQ(cards[1]->LocationX(), 0);
    EXPECT_EQ(cards[1]->CurrentStack(), stack);
    EXPECT_EQ(updates, 0);
}

TEST_F(CardStackTest, AddingToAStackOnTheTableLeavesTheCardWhereItWas)
{
    auto stack = AddStack("column", 100, 100);
    auto card = deck->FetchCard();
    card->MoveTo(5, 7);
    stack->Add(card);

    EXPECT_EQ(card->CurrentStack(), stack);
    // The card came from no stack, so there is no previous one to record.
    EXPECT_EQ(card->PreviousStack(), nullptr);
    EXPECT_EQ(card->LocationX(), 5);
    EXPECT_EQ(card->LocationY(), 7);
    stack->Update();
    EXPECT_EQ(card->LocationX(), 100);
}

TEST_F(CardStackTest, ReleaseOnAnEmptyStackRaisesClickWithNoCard)
{
    auto stack = AddStack("cell", 400, 300);
    std::vector<std::shared_ptr<Card>> clicks;
    stack->Click.Add([&](std::shared_ptr<Card> c) { clicks.push_back(c); });

    driver.Click(410, 310);

    // The empty stack's own hit target takes the click, and the null pointer tells handlers that
    // no card was involved.
    EXPECT_EQ(clicks, (std::vector<std::shared_ptr<Card>>{nullptr}));
}

TEST_F(CardStackTest, RevealLastCardTurnsOnlyAFaceDownTopCard)
{
    auto empty = AddStack("empty", 0, 0);
    // With no top card to turn, the call must simply do nothing.
    empty->RevealLastCard();

    auto stack = AddStack("column", 100, 0, 2);
    for (const auto& card : *stack)
        card->SetVisibleSide(1);
    stack->RevealLastCard();
    EXPECT_EQ(stack->Cards->At(0)->VisibleSide(), 1);
    EXPECT_EQ(Top(stack)->VisibleSide(), 0);
    // Called again, it finds the top card face up and must not turn it back.
    stack->RevealLastCard();
    EXPECT_EQ(Top(stack)->VisibleSide(), 0);
}

TEST_F(CardStackTest, AStackJoinsOnlyOneTable)
{
    auto stack = AddStack("foundation", 10, 20);
    auto other = CardDeck::Create();
    // Written out instead of using EXPECT_THROW so that the message can be checked; FAIL catches
    // the case where nothing is thrown.
    try {
        other->Stacks->Add(stack);
        FAIL() << "a second table was accepted";
    } catch (const InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Value can be set only once!");
    }
    EXPECT_EQ(stack->CurrentDeck.Value().lock(), deck);
    EXPECT_EQ(stack->Container()->Parent(), deck->Content());
    // Even the stack's own table refuses it a second time, since joining would set the deck again.
    EXPECT_THROW(deck->Stacks->Add(stack), InvalidOperationException);
}
