#pragma once

#include "platform/Element.h"
#include "platform/Geometry.h"

#include <memory>

class Card;
class CardStack;

// Lets the player lift a face-up card with the cards lying on it, carry it
// over the table, snap it to the first stack in reach that the game accepts,
// and drop it there or let it slide back. Every card owns one; it knows no
// rules of its own and asks the card's ValidateDragStart and ValidateDragStop.
class CardDrag : public std::enable_shared_from_this<CardDrag> {
public:
    // The card's table must be set and its hit target on the table's hit layer.
    static std::shared_ptr<CardDrag> Create(const std::shared_ptr<Card>& card);
    ~CardDrag();

private:
    CardDrag() = default;
    void OnPress(const MouseEventArgs& e);
    void OnMove(const MouseEventArgs& e);
    void OnRelease(const MouseEventArgs& e);
    void Drop(Card& card);

    // The card owns its drag.
    std::weak_ptr<Card> card_;
    bool drag_ = false;
    // The hit layer's moves, heard while the drag lasts.
    Event<const MouseEventArgs&>::Handle moves_;
    // Where the pointer gripped the card's hit target at the press.
    Point offset_;
    // The table's hit layer.
    std::shared_ptr<Canvas> overlayContainer_;
    // Where a release would drop the selection; none while following the
    // pointer. Weak: the stack may hold this very card.
    std::weak_ptr<CardStack> candidateStack_;
};
