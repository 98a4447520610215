#pragma once

#include "cards/Card.h"
#include "cards/CardDeck.h"
#include "cards/CardStack.h"
#include "platform/Element.h"
#include "platform/Geometry.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

// What a card table must hold whatever the player did. Each check gives an
// empty text when it holds and otherwise names the first card or stack that
// is wrong, so that a random walk can say where it went astray.
namespace TableInvariants {

namespace detail {
inline int IndexIn(const std::shared_ptr<Element>& e, const std::shared_ptr<Canvas>& layer)
{
    if (e->Parent() != layer)
        return -1;
    const auto& children = layer->Children();
    return static_cast<int>(std::find(children.begin(), children.end(), e) - children.begin());
}

inline std::string Where(const std::shared_ptr<CardStack>& stack, std::size_t i)
{
    return stack->Cards->At(static_cast<int>(i))->ToString() + " (" + std::to_string(i) + " in " + stack->Name + ")";
}
} // namespace detail

// At every moment: each card the table made lies in exactly one of its
// stacks, and that stack is the card's CurrentStack.
inline std::string Membership(const CardDeck& deck)
{
    for (const auto& card : deck.Cards) {
        int holders = 0;
        std::shared_ptr<CardStack> holder;
        for (const auto& stack : *deck.Stacks) {
            auto items = stack->Cards->ToArray();
            int n = static_cast<int>(std::count(items.begin(), items.end(), card));
            holders += n;
            if (n)
                holder = stack;
        }
        if (holders != 1)
            return card->ToString() + " lies in " + std::to_string(holders) + " stacks";
        if (card->CurrentStack() != holder)
            return card->ToString() + " lies in " + holder->Name + " but names another stack";
    }
    return {};
}

// Once nothing moves and no card is held: every card lies solid and hittable
// in its place in its stack, the picture and the hit target with it, and each
// card lies above the one before it on both layers, the stack's own picture
// and hit target beneath its first card.
inline std::string AtRest(const CardDeck& deck)
{
    if (auto fault = Membership(deck); !fault.empty())
        return fault;
    for (const auto& stack : *deck.Stacks) {
        const auto cards = stack->Cards->ToArray();
        int picture = detail::IndexIn(stack->Container(), deck.Content());
        int hit = detail::IndexIn(stack->Overlay(), deck.Overlay());
        if (picture < 0 || hit < 0)
            return stack->Name + " is not on both layers";
        for (std::size_t i = 0; i < cards.size(); ++i) {
            const auto& card = cards[i];
            const Point place{std::floor(stack->LocationX() + stack->CardMargin.X * double(i)),
                              std::floor(stack->LocationY() + stack->CardMargin.Y * double(i))};
            const Point shown[] = {{double(card->LocationX()), double(card->LocationY())},
                                   {card->Container()->Left(), card->Container()->Top()},
                                   {card->Overlay()->Left(), card->Overlay()->Top()}};
            for (const auto& p : shown)
                if (p.X != place.X || p.Y != place.Y)
                    return detail::Where(stack, i) + " lies at (" + std::to_string(p.X) + ", " + std::to_string(p.Y) +
                           "), not at (" + std::to_string(place.X) + ", " + std::to_string(place.Y) + ")";
            if (card->AnimatedOpacity() != 1)
                return detail::Where(stack, i) + " shows at opacity " + std::to_string(card->AnimatedOpacity());
            if (!card->Overlay()->IsVisible())
                return detail::Where(stack, i) + " cannot be hit";
            int cardPicture = detail::IndexIn(card->Container(), deck.Content());
            int cardHit = detail::IndexIn(card->Overlay(), deck.Overlay());
            if (cardPicture <= picture)
                return detail::Where(stack, i) + " is drawn beneath the card or stack picture below it";
            if (cardHit <= hit)
                return detail::Where(stack, i) + " is hit after the card or stack hit target below it";
            picture = cardPicture;
            hit = cardHit;
        }
    }
    return {};
}

} // namespace TableInvariants
