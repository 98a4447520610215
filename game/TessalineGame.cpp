/*
 * Sets up one table, deals it, and then runs on callbacks from the deck, the cards and the
 * history. Build subscribes first and deals last, so the handlers are in place when stacks and
 * cards arrive. A drag is judged by DragStartRule and then DropRule; a finished move goes to
 * RecordMove, which hands a pair of steps to the history, and Undo and Redo move the card again
 * from those. A card reaching a foundation runs OnFoundationCard, which refreshes the count of
 * cards left and checks for the win.
 */
#include "game/TessalineGame.h"

#include "cards/Card.h"
#include "cards/CardDeck.h"
#include "cards/CardStack.h"
#include "cards/Sounds.h"
#include "common/BindWeak.h"
#include "common/BindingListExtensions.h"
#include "common/LambdaExtensions.h"
#include "game/StatusControl.h"
#include "platform/Console.h"
#include "platform/Label.h"
#include "toolkit/AeroNavigationBar.h"
#include "toolkit/LumivexSharedExtensions.h"
#include "toolkit/SupportsContainerExtensions.h"
#include "toolkit/Timings.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using SCE = SupportsContainerExtensions;
using Shared = LumivexSharedExtensions;

namespace {

// A real prints without a fraction when it has none, as the console's records do.
std::string RecordValue(double value)
{
    if (std::floor(value) == value)
        return std::to_string(FloorToInt(value));
    // Six significant digits, as a stream prints a real by default; printf
    // does it without the stream's locale machinery, which the page would
    // otherwise carry for this one line.
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string NameOf(const std::shared_ptr<CardStack>& stack) { return stack ? stack->Name : std::string(); }

std::shared_ptr<Card> TopCard(const CardStack& stack)
{
    // The last card in Cards lies on top; an empty stack gives null, which the rules read as free
    // to start.
    int count = stack.Cards->Count();
    return count == 0 ? nullptr : stack.Cards->At(count - 1);
}

void PlaySound(const std::shared_ptr<CardDeck>& deck, std::function<void()> Sounds::*hook)
{
    if (deck->Sounds && (*deck->Sounds).*hook)
        ((*deck->Sounds).*hook)();
}

} // namespace

std::shared_ptr<TessalineGame> TessalineGame::Create()
{
    // Build needs shared_from_this, which works only once a shared_ptr owns the game, so it cannot
    // run in the constructor.
    auto game = std::shared_ptr<TessalineGame>(new TessalineGame());
    game->Build();
    return game;
}

std::weak_ptr<TessalineGame> TessalineGame::Weak()
{
    return std::static_pointer_cast<TessalineGame>(shared_from_this());
}

// The order below decides the drawing order, the order of the table's stacks
// (and so which stack a dragged card tries first) and the console lines.
void TessalineGame::Build()
{
    auto weak = Weak();
    auto self = std::static_pointer_cast<Canvas>(shared_from_this());
    MyDeck = CardDeck::Create();
    // The stacking rules compare these numbers, not the codes. Code 1 gets 13, the highest, so no
    // card ranks one above it and a column can grow no further there; GetRank gives back a code
    // missing here as it is.
    RankMapping = {{2, 1}, {3, 2},  {4, 3},   {5, 4},   {6, 5},   {7, 6}, {8, 7},
                   {9, 8}, {10, 9}, {11, 10}, {12, 11}, {13, 12}, {1, 13}};
    SetWidth(TableWidth);
    SetHeight(TableHeight);

    gameOverBox_ = CreateLabel(TableWidth);
    gameOverBox_->SetFontSize(GameOverFontSize);
    SCE::AttachTo(SCE::MoveTo(gameOverBox_, 0, GameOverY), self);
    std::weak_ptr<TextBox> weakBox = gameOverBox_;
    GameOver.Add([weakBox] {
        if (auto box = weakBox.lock())
            box->SetText(WonText);
    });

    kings_ = SCE::MoveTo(SCE::AttachTo(SCE::SizeTo(Canvas::Create(), KingsCanvasSize, KingsCanvasSize), self), KingsX,
                         KingsY);
    // All three pictures share one spot; the smile is attached last so that, when shown, it covers
    // whichever way the king is looking.
    kingRight_ = SCE::MoveTo(SCE::AttachTo(Image::Create(KingRightPath), kings_), 0, 0);
    kingLeft_ = SCE::MoveTo(SCE::AttachTo(Image::Create(KingLeftPath), kings_), 0, 0);
    kingSmile_ = SCE::MoveTo(SCE::AttachTo(Image::Create(KingSmilePath), kings_), 0, 0);
    Shared::Hide(kingSmile_);

    MyDeck->Overlay()->MouseMove.Add(BindWeak(weak, &TessalineGame::OnPointerMove));

    MyStatus = std::make_shared<StatusControl>();
    SCE::MoveContainerTo(SCE::AttachContainerTo(MyStatus, self), StatusX, StatusY);

    MyDeck->SizeTo(TableWidth, TableHeight);
    SCE::AttachContainerTo(MyDeck, self);
    MyDeck->GetRank = [weak](std::int32_t code) {
        auto game = weak.lock();
        if (!game)
            return code;
        auto it = game->RankMapping.find(code);
        return it == game->RankMapping.end() ? code : it->second;
    };

    Console::WriteLine("--- tessaline ---");
    Console::WriteLine("adding card infos... ");
    for (const auto& info : CardInfo::FullDeck())
        MyDeck->UnusedCards.push_back(info);
    MyStatus->CardsLeft = static_cast<int>(MyDeck->UnusedCards.size());
    MyStatus->Score = -1;
    MyStatus->Update();

    Console::WriteLine("creating stacklists... ");
    PlayStacks = MyDeck->CreateStackList();
    // Registered while PlayStacks is still empty; a column arrives with its cards already dealt,
    // so Update has to lay them out again with the fan.
    ForEachNewItem(PlayStacks, [](const std::shared_ptr<CardStack>& column) {
        column->CardMargin = {0, ColumnFan};
        column->Update();
    });
    TempStacks = MyDeck->CreateStackList();
    GoalStacks = MyDeck->CreateStackList();
    // Works on two levels: every new foundation gets its own watcher on its Cards. That watcher is
    // kept by the foundation's own list, so it holds the foundation weakly.
    ForEachNewItem(GoalStacks, [weak](const std::shared_ptr<CardStack>& foundation) {
        foundation->CardMargin = {0, 0};
        std::weak_ptr<CardStack> weakFoundation = foundation;
        ForEachNewItem(foundation->Cards, [weak, weakFoundation](const std::shared_ptr<Card>& card) {
            auto game = weak.lock();
            auto stack = weakFoundation.lock();
            if (game && stack)
                game->OnFoundationCard(stack, card);
        });
    });

    // Subscribed ahead of the FetchCards calls below, so that cards announced during the deal get
    // their rules too.
    MyDeck->ApplyCardRules.Add(BindWeak(weak, &TessalineGame::ApplyCardRules));

    Console::WriteLine("creating goalstack... ");
    for (int i = 0; i < Foundations; ++i) {
        auto stack = CardStack::Create();
        stack->Name = "GoalStack " + std::to_string(i);
        GoalStacks->Add(stack->MoveTo(FoundationX(i), TopRowY));
    }
    Console::WriteLine("creating tempstack... ");
    for (int i = 0; i < Cells; ++i) {
        auto stack = CardStack::Create();
        stack->Name = "TempStack " + std::to_string(i);
        TempStacks->Add(stack->MoveTo(CellX(i), TopRowY));
    }
    Console::WriteLine("creating playstack... ");
    std::vector<std::shared_ptr<CardStack>> columns;
    for (int i = 0; i < Columns; ++i) {
        auto stack = CardStack::Create();
        stack->Name = "PlayStack " + std::to_string(i);
        stack->MoveTo(ColumnX(i), ColumnY);
        stack->Add(MyDeck->FetchCards(DealtCards(i)));
        columns.push_back(stack);
    }
    // Only dealt columns join the table, so the cards appear at their places.
    for (const auto& column : columns)
        PlayStacks->Add(column);
}

// The card stores all three callbacks, so each holds it weakly; a strong pointer would keep the
// card alive through itself. If the game or the card is gone, both checks refuse.
void TessalineGame::ApplyCardRules(const std::shared_ptr<Card>& card)
{
    auto weak = Weak();
    std::weak_ptr<Card> weakCard = card;
    card->MovedByLocalPlayer.Add([weak, weakCard] {
        auto game = weak.lock();
        auto c = weakCard.lock();
        if (game && c)
            game->RecordMove(c);
    });
    card->SetVisibleSide(0);
    card->ValidateDragStart = [weak, weakCard] {
        auto game = weak.lock();
        auto c = weakCard.lock();
        return game && c && game->DragStartRule(*c);
    };
    card->ValidateDragStop = [weak, weakCard](const std::shared_ptr<CardStack>& stack) {
        auto game = weak.lock();
        auto c = weakCard.lock();
        return game && c && game->DropRule(*c, stack);
    };
}

// Down a column: the other colour, one below in face value. Nothing goes on an Ace.
bool TessalineGame::RuleForStackingCardsInPlayStack(const Card& previous, const Card& card) const
{
    // On a black card of rank 5 only a red one of rank 6 fits: a larger number means a lower face
    // value.
    return card.Info->SuitColor() != previous.Info->SuitColor() && card.Rank() == previous.Rank() + 1;
}

// Up a foundation: an Ace first, then the same suit one above in face value.
bool TessalineGame::RuleForStackingCardsInGoalStack(const Card* previous, const Card& card) const
{
    if (!previous)
        return card.Info->Rank == static_cast<int>(RankCode::Ace);
    // The numbers run down here: on a 13 goes the 12 of the same suit, then the 11.
    return card.Info->Suit == previous->Info->Suit && previous->Rank() == card.Rank() + 1;
}

bool TessalineGame::DragStartRule(const Card& card) const
{
    if (GoalStacks->Contains(card.CurrentStack()))
        return false;
    // Every neighbouring pair in the selection must fit the column rule, so a run broken anywhere
    // cannot be lifted.
    return LambdaExtensions::AllWithPrevious(card.SelectedCards(), [this](const auto& below, const auto& above) {
        return RuleForStackingCardsInPlayStack(*below, *above);
    });
}

// The cards carried passed the drag-start rule; only the card itself is
// matched against the stack, and nothing limits how many move at once.
bool TessalineGame::DropRule(const Card& card, const std::shared_ptr<CardStack>& stack) const
{
    bool carries = !card.StackedCards().empty();
    // Reads the stack before any membership test, so stack must not be null.
    auto top = TopCard(*stack);
    if (TempStacks->Contains(stack))
        return !top && !carries;
    // An empty column takes any card, with whatever it carries.
    if (PlayStacks->Contains(stack))
        return !top || RuleForStackingCardsInPlayStack(*top, card);
    if (GoalStacks->Contains(stack))
        return !carries && RuleForStackingCardsInGoalStack(top.get(), card);
    return false;
}

int TessalineGame::CardsOffFoundations() const
{
    int left = 0;
    for (const auto& stack : *PlayStacks)
        left += stack->Cards->Count();
    for (const auto& stack : *TempStacks)
        left += stack->Cards->Count();
    return left;
}

// Won once every column and every cell is empty.
bool TessalineGame::Rule_WinConditionMet() const { return CardsOffFoundations() == 0; }

// Sets the number only; the callers follow with Update to show it.
void TessalineGame::MyStatus_UpdateCardsLeft() { MyStatus->CardsLeft = CardsOffFoundations(); }

// Runs as the card joins the foundation, whichever move brought it there.
void TessalineGame::OnFoundationCard(const std::shared_ptr<CardStack>& foundation, const std::shared_ptr<Card>& card)
{
    Console::WriteLine("GoalStacks ForEachNewItem { Y = " + RecordValue(foundation->CardMargin.Y) + " }");
    if (card->Info->Rank == static_cast<int>(RankCode::King)) {
        Shared::Show(kingSmile_);
        // A complete foundation shows a card back.
        card->SetVisibleSide(1);
        // Only a King can finish a foundation, so the win is tested here alone. The card must have
        // left its old stack by now: if it were still counted there, the last King would give 1
        // instead of 0.
        if (Rule_WinConditionMet()) {
            PlaySound(MyDeck, &Sounds::win);
            GameOver.Raise();
        } else {
            // Each King starts its own delay; none is cancelled.
            Shared::AtDelay(Timings::KingSmileMs, [weakSmile = std::weak_ptr<Image>(kingSmile_)] {
                if (auto smile = weakSmile.lock())
                    Shared::Hide(smile);
            });
        }
    }
    MyStatus_UpdateCardsLeft();
    MyStatus->Update();
}

void TessalineGame::OnPointerMove(const MouseEventArgs& e)
{
    // The exact middle counts as right.
    bool left = e.GetPosition(MyDeck->Overlay()).X < TableMiddle;
    Shared::Show(kingLeft_, left);
    Shared::Show(kingRight_, !left);
}

void TessalineGame::RecordMove(const std::shared_ptr<Card>& card)
{
    // Both stacks are noted now, because the card's own pointers change with its next move.
    FrozenTokens move{card, card->CurrentStack(), card->PreviousStack()};
    Console::WriteLine(
        "{ HistoryMove = " + card->ToString() + ", StackedCards = " + std::to_string(card->StackedCards().size()) +
        ", Previous = " + NameOf(card->PreviousStack()) + ", Current = " + NameOf(card->CurrentStack()) + " }");
    auto weak = Weak();
    auto back = [weak, move] {
        if (auto game = weak.lock())
            game->Undo(move);
    };
    auto forward = [weak, move] {
        if (auto game = weak.lock())
            game->Redo(move);
    };
    // The forward step runs either way: the history's Add calls it too, and without a history it
    // is called directly, so Moves rises by one for each recorded move.
    if (History && History->History)
        History->History->Add(back, forward);
    else
        forward();
}

void TessalineGame::Undo(const FrozenTokens& move)
{
    auto card = move.Card.lock();
    auto previous = move.PreviousStack.lock();
    // A card already back on its earlier stack ends the step here, so Moves is not lowered for it.
    if (!card || !previous || card->CurrentStack() == previous)
        return;
    // A King taken back from its foundation shows its face again.
    card->SetVisibleSide(0);
    card->AnimatedMoveToStack(previous, nullptr);
    PlaySound(MyDeck, &Sounds::deal);
    MyStatus->Moves -= 1;
    // Counted after the move, since a card coming off a foundation raises the number.
    MyStatus_UpdateCardsLeft();
    MyStatus->Update();
}

void TessalineGame::Redo(const FrozenTokens& move)
{
    // Counting comes before the early return because a freshly recorded move leaves by it. Moves
    // goes from 0 to 1 on recording, back to 0 on Undo and to 1 again on Redo.
    MyStatus->Moves += 1;
    MyStatus->Update();
    auto card = move.Card.lock();
    auto current = move.CurrentStack.lock();
    // Inside the history's Add the card lies there already: recording only counts.
    if (!card || !current || card->CurrentStack() == current)
        return;
    // No count of cards left is needed here: moves between columns and cells do not change it, and
    // joining a foundation runs OnFoundationCard.
    card->AnimatedMoveToStack(current, nullptr);
    PlaySound(MyDeck, &Sounds::deal);
}
