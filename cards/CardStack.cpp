/*
 * Keeps an ordered pile of cards and lays it out on the table, each card shifted by CardMargin
 * from the one before. Adding a card sets its current stack but does not place it; Update does
 * that, and it needs the stack to have joined a table.
 */
#include "cards/CardStack.h"

#include "cards/Card.h"
#include "cards/CardDeck.h"
#include "cards/CardInfo.h"
#include "common/BindingListExtensions.h"
#include "toolkit/SupportsContainerExtensions.h"

#include <cmath>

namespace {
constexpr const char* EmptyStackPicture = "assets/Orrendale.Lumivex.Cards/wendrel_empty.png";
}

using Ext = SupportsContainerExtensions;

CardStack::CardStack() : Cards(std::make_shared<BindingList<Card>>()) {}

std::shared_ptr<CardStack> CardStack::Create()
{
    auto stack = std::shared_ptr<CardStack>(new CardStack());
    stack->container_ = Ext::SizeTo(Canvas::Create(), CardInfo::Width, CardInfo::Height);
    // The empty-stack picture keeps its own size.
    stack->BackgroundImage = Ext::MoveTo(Ext::AttachTo(Image::Create(EmptyStackPicture), stack->container_), 0, 0);

    stack->overlay_ = Ext::SizeTo(Rectangle::Create(), CardInfo::Width, CardInfo::Height);
    stack->overlay_->SetFill(std::make_shared<SolidColorBrush>(Colors::White));
    // The stack owns both the hit target and Cards, so their handlers hold it weakly to avoid a
    // cycle.
    std::weak_ptr<CardStack> weak = stack;
    stack->overlay_->MouseLeftButtonUp.Add([weak](const MouseEventArgs&) {
        if (auto self = weak.lock())
            self->RaiseClick(nullptr);
    });

    ForEachNewItem(*stack->Cards, [weak](const std::shared_ptr<Card>& card) {
        if (auto self = weak.lock())
            card->SetCurrentStack(self);
    });
    return stack;
}

std::shared_ptr<CardStack> CardStack::MoveTo(std::int32_t x, std::int32_t y)
{
    locationX_ = x;
    locationY_ = y;
    Ext::MoveTo(container_, x, y);
    // Without a table this does nothing, but the stored location is used when the stack joins one
    // and is updated again.
    Update();
    return shared_from_this();
}

void CardStack::Update()
{
    auto deck = Deck();
    if (!deck)
        return;
    // Attached anew before the cards' hit targets are raised, so that those end up above the
    // stack's own.
    Ext::AttachTo(Ext::Orphanize(overlay_), deck->Overlay());
    Ext::MoveTo(overlay_, locationX_, locationY_);
    int i = 0;
    for (const auto& card : *Cards) {
        card->BringToFront();
        card->BringOverlayToFront();
        // Cards go from bottom to top. At (100, 50) with a margin of (0, 20), the third card has i
        // = 2 and lands at (100, 90).
        card->MoveTo(FloorToInt(locationX_ + CardMargin.X * i), FloorToInt(locationY_ + CardMargin.Y * i));
        ++i;
    }
    AfterUpdate.Raise();
}

Point CardStack::FreeLocation() const
{
    // The count is the index the next card will get: in that example three cards give (100, 110).
    double n = Cards->Count();
    return {locationX_ + CardMargin.X * n, locationY_ + CardMargin.Y * n};
}

void CardStack::Add(const std::shared_ptr<Card>& card) { Cards->Add(card); }

void CardStack::Add(const std::vector<std::shared_ptr<Card>>& cards)
{
    for (const auto& card : cards)
        Add(card);
}

void CardStack::RevealLastCard()
{
    auto last = Cards->At(Cards->Count() - 1);
    if (last && last->VisibleSide() == 1)
        last->SetVisibleSide(0);
}
