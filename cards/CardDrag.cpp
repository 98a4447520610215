#include "cards/CardDrag.h"

#include "cards/Card.h"
#include "cards/CardDeck.h"
#include "cards/CardStack.h"
#include "cards/Sounds.h"
#include "common/BindWeak.h"
#include "common/Future.h"
#include "platform/Console.h"
#include "toolkit/LumivexSharedExtensions.h"

#include <algorithm>
#include <cmath>
#include <string>

using Shared = LumivexSharedExtensions;

namespace {
// The opacity of lifted cards that follow the pointer.
constexpr double LiftedOpacity = 0.7;
constexpr Color Yellow = 0xFFFFFF00u;
} // namespace

std::shared_ptr<CardDrag> CardDrag::Create(const std::shared_ptr<Card>& card)
{
    auto drag = std::shared_ptr<CardDrag>(new CardDrag());
    drag->card_ = card;
    drag->overlayContainer_ = card->CurrentDeck()->Overlay();

    card->Overlay()->MouseLeftButtonDown.Add(BindWeak(drag, &CardDrag::OnPress));
    // On the hit layer: every release over the table reaches it, whichever
    // hit target is under the pointer. Moves are heard there only while this
    // card is carried: every card of the table owns a drag, and each move
    // would otherwise call them all.
    drag->overlayContainer_->MouseLeftButtonUp.Add(BindWeak(drag, &CardDrag::OnRelease));
    return drag;
}

CardDrag::~CardDrag() { moves_.Remove(); }

void CardDrag::OnPress(const MouseEventArgs& e)
{
    auto card = card_.lock();
    if (drag_ || !card || card->VisibleSide() == 1)
        return;
    auto selection = card->SelectedCards();
    if (std::any_of(selection.begin(), selection.end(), [](const auto& c) { return c->AnimatedMoveToActive(); }))
        return;
    if (card->ValidateDragStart && !card->ValidateDragStart())
        return;
    auto deck = card->CurrentDeck();
    if (!deck)
        return;

    candidateStack_.reset();
    offset_ = e.GetPosition(card->Overlay());
    drag_ = true;
    moves_ = overlayContainer_->MouseMove.Add(BindWeak(weak_from_this(), &CardDrag::OnMove));
    // In selection order, so each lifted card stays above the one it lies on.
    for (const auto& c : selection) {
        c->BringToFront();
        c->ApprovedLocationX = c->LocationX();
        c->ApprovedLocationY = c->LocationY();
        c->SetAnimatedOpacity(LiftedOpacity);
    }
    // While the drag lasts no other card can be pressed; only this card's hit
    // target, the stacks' and the hit layer itself stay under the pointer.
    for (const auto& other : deck->Cards) {
        if (other == card)
            continue;
        other->Overlay()->SetFill(std::make_shared<SolidColorBrush>(Yellow));
        Shared::Hide(other->Overlay());
    }
    card->Overlay()->SetFill(std::make_shared<SolidColorBrush>(Colors::White));
    if (deck->Sounds && deck->Sounds->drag)
        deck->Sounds->drag();
}

void CardDrag::OnMove(const MouseEventArgs& e)
{
    if (!drag_)
        return;
    auto card = card_.lock();
    auto deck = card ? card->CurrentDeck() : nullptr;
    if (!deck)
        return;

    // Where the card's corner would be if it followed the pointer with the
    // grip it was taken by.
    auto pointer = e.GetPosition(overlayContainer_);
    std::int32_t px = FloorToInt(pointer.X - offset_.X);
    std::int32_t py = FloorToInt(pointer.Y - offset_.Y);

    // The first stack in reach wins, not the nearest.
    auto own = card->CurrentStack();
    std::shared_ptr<CardStack> found;
    for (const auto& stack : *deck->Stacks) {
        if (stack == own)
            continue;
        auto free = stack->FreeLocation();
        if (std::hypot(free.X - px, free.Y - py) < stack->HitRange) {
            found = stack;
            break;
        }
    }
    if (found && found == candidateStack_.lock())
        return;

    std::shared_ptr<CardStack> candidate = found;
    if (candidate && card->ValidateDragStop && !card->ValidateDragStop(candidate))
        candidate = nullptr;
    candidateStack_ = candidate;

    if (!candidate) {
        card->SetAnimatedOpacity(LiftedOpacity);
        card->MoveSelectionTo(px, py);
        return;
    }
    Console::WriteLine("{ x = " + std::to_string(px) + ", y = " + std::to_string(py) + ", CandidateStack = " +
                       candidate->Name + ", CurrentStack = " + (own ? own->Name : std::string()) + " }");
    card->SetAnimatedOpacity(1);
    auto free = candidate->FreeLocation();
    card->MoveSelectionTo(FloorToInt(free.X), FloorToInt(free.Y));
}

void CardDrag::OnRelease(const MouseEventArgs&)
{
    if (!drag_)
        return;
    drag_ = false;
    moves_.Remove();
    auto card = card_.lock();
    auto deck = card ? card->CurrentDeck() : nullptr;
    if (!deck)
        return;
    for (const auto& other : deck->Cards)
        if (other != card)
            Shared::Show(other->Overlay());
    Drop(*card);
}

void CardDrag::Drop(Card& card)
{
    // The drop runs at once, outside the table's animation chain. On a stack
    // it is the table's own move to a stack, with a group signal of its own
    // so that the first card announces the player's move once every card is
    // attached and sliding.
    if (auto candidate = candidateStack_.lock()) {
        card.AnimatedMoveToStack(candidate, std::make_shared<Future>(), nullptr);
        return;
    }
    // No candidate: the selection slides back to where it was lifted.
    for (const auto& c : card.SelectedCards()) {
        c->BringToFront();
        c->BringOverlayToFront();
        c->AnimatedMoveTo(c->ApprovedLocationX, c->ApprovedLocationY, nullptr);
        c->SetAnimatedOpacity(1);
    }
}
