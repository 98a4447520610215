/*
 * Exercises a card table through CardDeck: its two layers, the chain that queues animated moves,
 * dealing from UnusedCards, and stacks joining and leaving. The tests use the fixture's deck or a
 * fresh table of their own, and replace the random source where it matters which card is dealt.
 * The last ones hold weak pointers to check who keeps stacks, cards and the table alive.
 */
#include "CardTableFixture.h"

#include "common/BindingListExtensions.h"
#include "common/FutureExtensions.h"
#include "common/InvalidOperationException.h"

#include <gtest/gtest.h>

class CardDeckTest : public CardTableFixture {};

TEST_F(CardDeckTest, ANewTableHasTwoEmptyLayersAndAnIdleChain)
{
    auto table = CardDeck::Create();
    EXPECT_EQ(table->Container()->Children(),
              (std::vector<std::shared_ptr<Element>>{table->Content(), table->Overlay()}));
    for (const auto& layer : {table->Container(), table->Content(), table->Overlay()}) {
        EXPECT_EQ(layer->Width(), 200);
        EXPECT_EQ(layer->Height(), 200);
    }
    EXPECT_TRUE(table->Content()->Children().empty());
    EXPECT_TRUE(table->Overlay()->Children().empty());
    EXPECT_EQ(table->Overlay()->Opacity(), 0);
    EXPECT_TRUE(table->Cards.empty());
    EXPECT_TRUE(table->UnusedCards.empty());

    bool started = false;
    // On a new table nothing is running in the chain, so the step runs at once, inside Continue.
    Continue(table->AnimatedMoveToChain, [&](std::function<void()>) { started = true; });
    EXPECT_TRUE(started);
}

TEST_F(CardDeckTest, AStepQueuedBehindARunningOneStartsInsideItsSignalNext)
{
    std::function<void()> first;
    std::vector<std::string> log;
    // This step only keeps its signal and so counts as running until the test calls it; the step
    // queued next has to wait for that.
    Continue(deck->AnimatedMoveToChain, [&](std::function<void()> signalNext) { first = signalNext; });
    Continue(deck->AnimatedMoveToChain, [&](std::function<void()> signalNext) {
        log.push_back("second");
        signalNext();
    });
    EXPECT_TRUE(log.empty());
    log.push_back("signal");
    first();
    log.push_back("returned");
    // A repeated signal must not run the second step again: the log still holds a single "second".
    first();
    EXPECT_EQ(log, (std::vector<std::string>{"signal", "second", "returned"}));
}

TEST_F(CardDeckTest, HitLayerTakesThePointerOnlyWhereItIsSized)
{
    auto table = CardDeck::Create();
    driver.Stage()->AddChild(table->Container());
    // A new table measures 200 by 200, so (150, 150) lies on it, while (500, 300) is reached only
    // after SizeTo.
    EXPECT_EQ(driver.Stage()->HitTest({150, 150}), table->Overlay());
    EXPECT_NE(driver.Stage()->HitTest({500, 300}), table->Overlay());
    table->SizeTo(800, 600);
    EXPECT_EQ(driver.Stage()->HitTest({500, 300}), table->Overlay());
    EXPECT_EQ(table->Content()->Width(), 800);
    EXPECT_EQ(table->Container()->Height(), 600);
}

TEST_F(CardDeckTest, FetchDealsEveryIdentityOnceThenNothing)
{
    auto last = std::make_shared<CardInfo>(SuitCode::Clubs, RankCode::Five);
    deck->UnusedCards = {last};
    // With one identity left the index is taken modulo 1, so even a draw close to 1 gives index 0.
    Random::SetSource([] { return 0.999999; });
    EXPECT_EQ(deck->Fetch(), last);
    EXPECT_EQ(deck->Fetch(), nullptr);
    EXPECT_EQ(deck->FetchCard(), nullptr);
}

TEST_F(CardDeckTest, FetchPicksTheIndexFromTheDraw)
{
    // A copy taken before the draw, because Fetch removes the chosen identity from UnusedCards.
    auto all = deck->UnusedCards;
    // floor(0.5 × 2147483647) = 1073741823, which is 11 modulo 52.
    Random::SetSource([] { return 0.5; });
    EXPECT_EQ(deck->Fetch(), all[11]);
    EXPECT_EQ(deck->UnusedCards.size(), 51u);
}

TEST_F(CardDeckTest, FetchCardsGivesWhatIsLeft)
{
    deck->UnusedCards.resize(3);
    int rules = 0;
    deck->ApplyCardRules.Add([&](std::shared_ptr<Card>) { ++rules; });

    EXPECT_TRUE(deck->FetchCards(0).empty());
    EXPECT_TRUE(deck->FetchCards(-2).empty());
    EXPECT_EQ(rules, 0);

    // Five are asked for and three are left, so three come back, each having raised ApplyCardRules
    // once.
    auto cards = deck->FetchCards(5);
    EXPECT_EQ(cards.size(), 3u);
    EXPECT_TRUE(deck->UnusedCards.empty());
    EXPECT_EQ(deck->Cards, cards);
    EXPECT_EQ(rules, 3);
}

TEST_F(CardDeckTest, ApplyCardRulesSeesTheCardBeforeItJoinsCardsOrAStack)
{
    // 99 stands for "not called": only the handler can turn it into the 0 expected below.
    std::size_t cardsBefore = 99;
    std::shared_ptr<CardStack> stackSeen;
    deck->ApplyCardRules.Add([&](std::shared_ptr<Card> card) {
        cardsBefore = deck->Cards.size();
        stackSeen = card->CurrentStack();
        card->SetVisibleSide(0);
    });
    auto card = deck->FetchCard();
    EXPECT_EQ(cardsBefore, 0u);
    EXPECT_EQ(stackSeen, nullptr);
    EXPECT_EQ(card->VisibleSide(), 0);
    EXPECT_EQ(card->CurrentDeck(), deck);
}

TEST_F(CardDeckTest, CustomBackReachesOnlyCardsMadeAfterIt)
{
    deck->UnusedCards = {std::make_shared<CardInfo>(1, 1), std::make_shared<CardInfo>(1, 2),
                         std::make_shared<CardInfo>(1, 3)};
    deck->UnusedCards[1]->IsBlackDeck = true;
    // A draw of 0 picks index 0 each time, so the identities come out in list order: the ordinary
    // one, the black one, then the third.
    Random::SetSource([] { return 0.0; });
    auto red = deck->FetchCard();
    auto black = deck->FetchCard();
    deck->CardCustomBackgroundSource = "assets/Orrendale.Lumivex.Cards/felt.png";
    auto custom = deck->FetchCard();
    EXPECT_EQ(red->ImageBackSide->Source(), "assets/Orrendale.Lumivex.Cards/b2fv.png");
    EXPECT_EQ(black->ImageBackSide->Source(), "assets/Orrendale.Lumivex.Cards/b1fv.png");
    EXPECT_EQ(custom->ImageBackSide->Source(), "assets/Orrendale.Lumivex.Cards/felt.png");
    EXPECT_EQ(custom->ImageBackSide->Width(), 72);
}

TEST_F(CardDeckTest, AStackListFeedsStacksBeforeTheCallersHandlersRun)
{
    auto list = deck->CreateStackList();
    bool joinedFirst = false;
    // The table's own work has to be done before this handler runs: the stack is listed, both its
    // elements are on the layers, and the top of its two cards already lies at 32, which is 12
    // below the stack's own 20.
    ForEachNewItem(*list, [&](const std::shared_ptr<CardStack>& stack) {
        joinedFirst = deck->Stacks->Contains(stack) && stack->Container()->Parent() == deck->Content() &&
                      stack->Overlay()->Parent() == deck->Overlay() && Top(stack)->LocationY() == 32;
    });
    auto stack = CardStack::Create();
    stack->Add(deck->FetchCards(2));
    stack->MoveTo(10, 20);
    list->Add(stack);
    EXPECT_TRUE(joinedFirst);

    // Leaving the list takes the stack out of Stacks but not off the table: its elements stay on
    // both layers and CurrentDeck still names the deck.
    list->Remove(stack);
    EXPECT_FALSE(deck->Stacks->Contains(stack));
    EXPECT_EQ(stack->Container()->Parent(), deck->Content());
    EXPECT_EQ(stack->Overlay()->Parent(), deck->Overlay());
    EXPECT_EQ(stack->CurrentDeck.Value().lock(), deck);

    // The table alone still holds it, and its cards still lie in it.
    std::weak_ptr<CardStack> weak = stack;
    // Taken while stack is still held, since the next line gives up the test's own reference.
    auto top = Top(stack);
    stack.reset();
    // ASSERT ends the test here on failure, because the last check dereferences weak.lock().
    ASSERT_FALSE(weak.expired());
    EXPECT_EQ(top->CurrentStack(), weak.lock());
    EXPECT_EQ(weak.lock()->Cards->Count(), 2);
}

TEST_F(CardDeckTest, AStackOfAnotherTableIsRefusedAfterJoiningTheList)
{
    auto other = CardDeck::Create();
    auto stack = CardStack::Create();
    other->Stacks->Add(stack);
    EXPECT_THROW(
        {
            try {
                // The inner catch checks the message and rethrows, so that EXPECT_THROW still sees
                // the exception's type.
                deck->Stacks->Add(stack);
            } catch (const InvalidOperationException& e) {
                EXPECT_STREQ(e.what(), "Value can be set only once!");
                throw;
            }
        },
        InvalidOperationException);
    // The refusal comes after the insertion and does not undo it: the stack is listed here, yet
    // its container remains on the other table.
    EXPECT_TRUE(deck->Stacks->Contains(stack));
    EXPECT_EQ(stack->Container()->Parent(), other->Content());
}

TEST_F(CardDeckTest, AReleasedTableIsFreedAndItsRunningAnimationsChangeNothing)
{
    auto from = AddStack("from", 10, 10, 3);
    auto to = AddStack("to", 300, 300);
    // A move and a fade are started so that animations are still running when the table is
    // released.
    Top(from)->AnimatedMoveToStack(to, std::make_shared<Future>());
    from->Cards->At(0)->SetAnimatedOpacity(0.2);
    // A drag under way when the table goes.
    driver.Press(15, 15);
    driver.Move(100, 100);
    driver.Advance(100);

    std::weak_ptr<CardDeck> weakDeck = deck;
    std::weak_ptr<Card> weakCard = deck->Cards.front();
    std::weak_ptr<CardStack> weakStack = from;
    // The stage holds the container and the test holds the deck and both stacks; all of these
    // references have to go before the weak pointers can expire.
    driver.Stage()->RemoveChild(deck->Container());
    deck.reset();
    from.reset();
    to.reset();

    EXPECT_TRUE(weakDeck.expired());
    EXPECT_TRUE(weakCard.expired());
    EXPECT_TRUE(weakStack.expired());
    // Time and a pointer release still arrive after the table is gone; they must find nothing to
    // act on and leave no timer running.
    driver.Advance(3000);
    driver.Release(100, 100);
    EXPECT_EQ(EventLoop::Instance().RunningTimers(), 0u);
}
