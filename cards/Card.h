#pragma once

#include "common/Future.h"
#include "common/FutureStream.h"
#include "platform/Element.h"
#include "platform/Event.h"
#include "platform/Geometry.h"
#include "toolkit/ISupportsContainer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CardDeck;
class CardDrag;
class CardInfo;
class CardStack;

// One playing card on the table: an identity, a picture container showing
// the face or the back, an invisible hit target on the table's hit layer, the
// stack that holds it and the game's drag rules. Only the table makes cards
// (CardDeck::FetchCard) and it keeps every one it made.
class Card : public ISupportsContainer, public std::enable_shared_from_this<Card> {
public:
    // The table is required: without one this fails with ArgumentNullException("deck").
    static std::shared_ptr<Card> Create(const std::shared_ptr<CardDeck>& deck, std::shared_ptr<CardInfo> i);

    // The input of the opacity tween, made by the first assignment of AnimatedOpacity.
    std::function<void(int, int)> AnimatedOpacityEmitter;
    std::shared_ptr<CardInfo> Info;
    // The table that made the card. Held weakly: the table holds its cards.
    std::shared_ptr<CardDeck> CurrentDeck() const { return deck_.lock(); }
    // The stack that holds the card; null until it is first added to one.
    std::shared_ptr<CardStack> CurrentStack() const { return currentStack_.lock(); }
    void SetCurrentStack(const std::shared_ptr<CardStack>& s) { currentStack_ = s; }

    std::shared_ptr<Canvas> Container() const override { return container_; }
    const std::shared_ptr<Rectangle>& Overlay() const { return overlay_; }
    // Where the card was last placed; its pictures and hit target lie there.
    std::int32_t LocationX() const { return locationX_; }
    std::int32_t LocationY() const { return locationY_; }
    // 0: the face shows (hand cursor); 1: the back shows (arrow cursor).
    int VisibleSide() const { return visibleSide_; }
    void SetVisibleSide(int side);
    std::shared_ptr<Image> ImageTopSide;
    std::shared_ptr<Image> ImageBackSide;
    Event<> Click;
    // True exactly while at least one animated move of the card runs.
    bool AnimatedMoveToActive() const { return runningMoves_ > 0; }
    // Whether the card may be lifted with the cards lying on it; unset means yes.
    std::function<bool()> ValidateDragStart;
    // Where the card was when its current drag began.
    std::int32_t ApprovedLocationX = 0;
    std::int32_t ApprovedLocationY = 0;
    // Whether the lifted cards may be dropped on that stack; unset means yes.
    std::function<bool(const std::shared_ptr<CardStack>&)> ValidateDragStop;
    std::shared_ptr<CardStack> PreviousStack() const { return previousStack_.lock(); }
    void SetPreviousStack(const std::shared_ptr<CardStack>& s) { previousStack_ = s; }
    // Raised by every AttachToStack.
    Event<> Moved;
    // Raised on the first card of a group the player moved, once the whole
    // group is attached.
    Event<> MovedByLocalPlayer;
    std::shared_ptr<CardDrag> Drag;
    // Never raised by the table.
    Event<> DoubleClick;

    // Writing fades the pictures towards the value; reading gives the opacity
    // they have now.
    double AnimatedOpacity() const;
    void SetAnimatedOpacity(double value);

    // The cards after this one in its current stack.
    std::vector<std::shared_ptr<Card>> StackedCards() const;
    // This card followed by StackedCards.
    std::vector<std::shared_ptr<Card>> SelectedCards() const;
    // Where the card belongs in its current stack, not rounded; (0, 0) in none.
    Point LocationInStack() const;
    // The rank the game compares, through the table's mapping when it has one.
    std::int32_t Rank() const;

    // The pictures, and the hit target, to the top of their layers.
    void BringToFront();
    void BringOverlayToFront();

    void MoveTo(std::int32_t x, std::int32_t y);
    // Places the card and fans the cards lying on it below it by the margin
    // of the stack they are still in.
    void MoveSelectionTo(std::int32_t x, std::int32_t y);

    // Slides the card to the target; signalNext, if given, is called once
    // when the move arrives or gives up because something else placed the card.
    void AnimatedMoveTo(std::int32_t x, std::int32_t y, std::function<void()> signalNext);
    void AnimatedMoveTo(Point p, std::function<void()> signalNext);
    // The same move queued as one step of the table's AnimatedMoveToChain.
    void AnimatedMoveTo(std::int32_t x, std::int32_t y);
    void AnimatedMoveTo(Point p);

    // Moves the card from its current stack to the top of s (it neither
    // places the card nor updates either stack). With isLocalPlayer,
    // MovedByLocalPlayer is raised when that signal is given.
    void AttachToStack(const std::shared_ptr<CardStack>& s, const std::shared_ptr<Future>& isLocalPlayer = nullptr);

    // Moves this card with the cards lying on it to candidateStack as one step
    // of chain: attached in their order, then sliding to their places. With no
    // chain the step runs at once.
    void AnimatedMoveToStack(const std::shared_ptr<CardStack>& candidateStack,
                             const std::shared_ptr<Future>& groupMovedByLocalPlayer,
                             const std::shared_ptr<FutureStream>& chain);
    // The same step on the table's AnimatedMoveToChain.
    void AnimatedMoveToStack(const std::shared_ptr<CardStack>& candidateStack,
                             const std::shared_ptr<Future>& groupMovedByLocalPlayer);

    // A card where a stack is expected stands for its current stack.
    operator std::shared_ptr<CardStack>() const { return CurrentStack(); }

    // The card's text form: its identity's description.
    std::string ToString() const;

private:
    Card() = default;
    struct Move;
    void OnMoveOutput(const std::shared_ptr<Move>& move, int x, int y);
    void EndMove(const std::shared_ptr<Move>& move);
    void SubscribeClickDetection();

    std::weak_ptr<CardDeck> deck_;
    std::weak_ptr<CardStack> currentStack_;
    std::weak_ptr<CardStack> previousStack_;
    std::shared_ptr<Canvas> container_;
    std::shared_ptr<Rectangle> overlay_;
    std::int32_t locationX_ = 0;
    std::int32_t locationY_ = 0;
    int visibleSide_ = 1;
    int runningMoves_ = 0;
    // A press on the hit target arms a click; any movement over it disarms.
    bool clickArmed_ = false;
};
