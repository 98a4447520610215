/*
 * Builds the table's canvases, takes in the stacks put into Stacks and deals undealt identities as
 * cards. A stack reaches the table by being added to Stacks, directly or through a list from
 * CreateStackList; either way Join gives it its table, keeps it alive and draws it. FetchCard
 * turns an identity drawn by Fetch into a card, so UnusedCards must be filled before dealing
 * starts.
 */
#include "cards/CardDeck.h"

#include "cards/Card.h"
#include "cards/CardInfo.h"
#include "cards/CardStack.h"
#include "cards/Sounds.h"
#include "common/BindWeak.h"
#include "common/BindingListExtensions.h"
#include "common/FutureExtensions.h"
#include "common/LambdaExtensions.h"
#include "toolkit/SupportsContainerExtensions.h"

using Ext = SupportsContainerExtensions;

namespace {
constexpr Color Gray = 0xFF808080u;
constexpr int InitialSize = 200;
} // namespace

CardDeck::CardDeck()
    : Sounds(std::make_shared<::Sounds>()), Stacks(std::make_shared<BindingList<CardStack>>()),
      AnimatedMoveToChain(std::make_shared<FutureStream>())
{
    // A new chain is closed; open it with a first step that is done at once,
    // so that the first step queued later starts within the call that queues it.
    Continue(AnimatedMoveToChain, [](std::function<void()> signalNext) { signalNext(); })();
}

std::shared_ptr<CardDeck> CardDeck::Create()
{
    // Join uses weak_from_this, which works once a shared_ptr owns the deck, so the wiring is done
    // here and not in the constructor.
    auto deck = std::shared_ptr<CardDeck>(new CardDeck());
    deck->container_ = Ext::SizeTo(Canvas::Create(), InitialSize, InitialSize);
    deck->content_ = Ext::AttachTo(Ext::SizeTo(Canvas::Create(), InitialSize, InitialSize), deck->container_);
    // Invisible, but its fill makes it take the pointer over its whole area.
    deck->overlay_ = Ext::SizeTo(Canvas::Create(), InitialSize, InitialSize);
    deck->overlay_->SetBackground(std::make_shared<SolidColorBrush>(Gray));
    deck->overlay_->SetOpacity(0);
    Ext::AttachTo(deck->overlay_, deck->container_);

    // Bound weakly: the deck owns Stacks, and a strong reference in its handler would keep the
    // deck alive for good.
    ForEachNewItem(*deck->Stacks, BindWeak(deck, &CardDeck::Join));
    return deck;
}

void CardDeck::Join(const std::shared_ptr<CardStack>& stack)
{
    // Fails on a stack that is already on a table, before anything moves.
    stack->CurrentDeck.SetValue(weak_from_this());
    joined_.push_back(stack);
    Ext::AttachTo(Ext::OrphanizeContainer(stack)->Container(), content_);
    // Comes after the table is set, because Update returns at once for a stack without one.
    stack->Update();
}

void CardDeck::SizeTo(std::int32_t x, std::int32_t y)
{
    Ext::SizeTo(container_, x, y);
    Ext::SizeTo(content_, x, y);
    Ext::SizeTo(overlay_, x, y);
}

std::shared_ptr<BindingList<CardStack>> CardDeck::CreateStackList()
{
    auto list = std::make_shared<BindingList<CardStack>>();
    // A removal arrives as an index, so this parallel copy tells which stack went. Additions go to
    // its end, so its indexes agree with the list's as long as stacks are appended there.
    auto mirror = std::make_shared<std::vector<std::shared_ptr<CardStack>>>();
    std::weak_ptr<CardDeck> weak = weak_from_this();
    list->ListChanged.Add([weak, mirror](BindingList<CardStack>& sender, const ListChangedEventArgs& e) {
        auto self = weak.lock();
        if (!self)
            return;
        if (e.ListChangedType == ListChangedEventArgs::ItemAdded) {
            auto stack = sender.At(e.NewIndex);
            mirror->push_back(stack);
            self->Stacks->Add(stack);
        } else if (e.ListChangedType == ListChangedEventArgs::ItemDeleted) {
            if (e.NewIndex < 0 || e.NewIndex >= static_cast<int>(mirror->size()))
                return;
            auto stack = (*mirror)[e.NewIndex];
            mirror->erase(mirror->begin() + e.NewIndex);
            self->Stacks->Remove(stack);
        }
    });
    return list;
}

std::shared_ptr<CardInfo> CardDeck::Fetch()
{
    if (UnusedCards.empty())
        return nullptr;
    int index = LambdaExtensions::RandomIndex(static_cast<int>(UnusedCards.size()));
    auto info = UnusedCards[index];
    // Taken out so that the next draw cannot return this entry again.
    UnusedCards.erase(UnusedCards.begin() + index);
    return info;
}

std::shared_ptr<Card> CardDeck::FetchCard()
{
    auto info = Fetch();
    if (!info)
        return nullptr;
    auto card = Card::Create(shared_from_this(), std::move(info));
    ApplyCardRules.Raise(card);
    Cards.push_back(card);
    return card;
}

std::vector<std::shared_ptr<Card>> CardDeck::FetchCards(std::int32_t count)
{
    std::vector<std::shared_ptr<Card>> cards;
    // Once the identities run out the remaining rounds add nothing: a count of 5 with 3 left gives
    // 3 cards, and 0 or less gives an empty vector.
    for (std::int32_t i = 0; i < count; ++i)
        if (auto card = FetchCard())
            cards.push_back(card);
    return cards;
}
