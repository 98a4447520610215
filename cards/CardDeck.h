#pragma once

#include "common/BindingList.h"
#include "common/FutureStream.h"
#include "platform/Element.h"
#include "platform/Event.h"
#include "toolkit/ISupportsContainer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Card;
class CardInfo;
class CardStack;
class Sounds;

// The card table on which one game is played. Its root canvas holds the
// picture layer (Content) and above it the invisible hit layer (Overlay),
// which takes all pointer input over the table. It owns the stacks that
// joined it, every card it made, the undealt identities and the animation
// chain through which queued card steps run one after the other.
class CardDeck : public ISupportsContainer, public std::enable_shared_from_this<CardDeck> {
public:
    static std::shared_ptr<CardDeck> Create();

    // Maps a rank code to the rank cards compare; unset means the code itself.
    std::function<std::int32_t(std::int32_t)> GetRank;
    // Read at each use, so a set put in later reaches every card.
    std::shared_ptr<::Sounds> Sounds;
    // The stacks on the table, in the order they joined it.
    const std::shared_ptr<BindingList<CardStack>> Stacks;
    const std::shared_ptr<Canvas>& Content() const { return content_; }
    // Every card FetchCard made, in the order made.
    std::vector<std::shared_ptr<Card>> Cards;
    // The first-in first-out queue of animated card steps.
    const std::shared_ptr<FutureStream> AnimatedMoveToChain;
    const std::shared_ptr<Canvas>& Overlay() const { return overlay_; }
    // The back picture of every card made while it is set.
    std::optional<std::string> CardCustomBackgroundSource;
    // The identities not yet dealt; callers fill it.
    std::vector<std::shared_ptr<CardInfo>> UnusedCards;
    // Raised for every new card before it joins Cards.
    Event<std::shared_ptr<Card>> ApplyCardRules;

    std::shared_ptr<Canvas> Container() const override { return container_; }

    // Sizes the root and both layers.
    void SizeTo(std::int32_t x, std::int32_t y);
    // A new list whose additions and removals are mirrored into Stacks.
    std::shared_ptr<BindingList<CardStack>> CreateStackList();

    // A random undealt identity, taken out of UnusedCards; null when none is left.
    std::shared_ptr<CardInfo> Fetch();
    // A new card for a random undealt identity, equipped by ApplyCardRules;
    // null when none is left.
    std::shared_ptr<Card> FetchCard();
    // Up to count new cards; fewer when the identities run out.
    std::vector<std::shared_ptr<Card>> FetchCards(std::int32_t count);

private:
    CardDeck();
    void Join(const std::shared_ptr<CardStack>& stack);

    std::shared_ptr<Canvas> container_;
    std::shared_ptr<Canvas> content_;
    std::shared_ptr<Canvas> overlay_;
    // Every stack that ever joined: taking one out of Stacks leaves it on the
    // table, drawn and holding its cards.
    std::vector<std::shared_ptr<CardStack>> joined_;
};
