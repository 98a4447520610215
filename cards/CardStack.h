#pragma once

#include "common/BindingList.h"
#include "common/Future_1.h"
#include "platform/Element.h"
#include "platform/Event.h"
#include "platform/Geometry.h"
#include "toolkit/ISupportsContainer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Card;
class CardDeck;

// One pile on the table: a foundation, a cell or a column. It keeps its cards
// bottom to top, fans them from its location by CardMargin, shows the
// empty-stack picture beneath them and owns a hit target on the table's hit
// layer. It knows nothing of rules.
class CardStack : public ISupportsContainer, public std::enable_shared_from_this<CardStack> {
public:
    static std::shared_ptr<CardStack> Create();

    // With no card when the stack's own hit target is released on, with the
    // card when one of its cards is clicked.
    Event<std::shared_ptr<Card>> Click;
    // Index 0 is the bottom card. Every card added gets this stack as its
    // CurrentStack; adding neither places the card nor takes it out of
    // another stack (that is Card::AttachToStack).
    const std::shared_ptr<BindingList<Card>> Cards;
    std::int32_t LocationX() const { return locationX_; }
    // The offset from one card to the next.
    Point CardMargin{0, 12};
    std::int32_t LocationY() const { return locationY_; }
    // How near a dragged card must come to FreeLocation to catch this stack.
    std::int32_t HitRange = 32;
    // The table, set once when the stack is added to its Stacks. Held weakly:
    // the table holds its stacks.
    Future_1<std::weak_ptr<CardDeck>> CurrentDeck;
    std::shared_ptr<Image> BackgroundImage;
    // Raised at the end of every Update that ran.
    Event<> AfterUpdate;
    // Empty until a caller names the stack; an empty name prints as nothing.
    std::string Name;

    std::shared_ptr<Canvas> Container() const override { return container_; }
    const std::shared_ptr<Rectangle>& Overlay() const { return overlay_; }

    // Stores the location, places the container there and runs Update.
    std::shared_ptr<CardStack> MoveTo(std::int32_t x, std::int32_t y);
    // Lays the hit target and the cards out on the table, bottom card first,
    // picture and hit target together so both layers keep one order. Does
    // nothing while the stack is on no table.
    void Update();

    Point Location() const { return {static_cast<double>(locationX_), static_cast<double>(locationY_)}; }
    // Where the next card would lie; not rounded.
    Point FreeLocation() const;

    void Add(const std::shared_ptr<Card>& card);
    void Add(const std::vector<std::shared_ptr<Card>>& cards);
    // Turns the top card face up if it shows its back.
    void RevealLastCard();
    void RaiseClick(const std::shared_ptr<Card>& card) { Click.Raise(card); }

    // The stack's text form.
    const std::string& ToString() const { return Name; }

    // Bottom card to top card, over a copy taken when the walk begins.
    auto begin() const { return Cards->begin(); }
    auto end() const { return Cards->end(); }

private:
    CardStack();
    std::shared_ptr<CardDeck> Deck() const { return CurrentDeck.Value().lock(); }

    std::int32_t locationX_ = 0;
    std::int32_t locationY_ = 0;
    std::shared_ptr<Canvas> container_;
    std::shared_ptr<Rectangle> overlay_;
};
