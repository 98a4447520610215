#include "cards/Card.h"

#include "cards/CardDeck.h"
#include "cards/CardDrag.h"
#include "cards/CardInfo.h"
#include "cards/CardStack.h"
#include "cards/Sounds.h"
#include "common/ArgumentNullException.h"
#include "common/FutureExtensions.h"
#include "common/LambdaExtensions.h"
#include "toolkit/LumivexSharedExtensions.h"
#include "toolkit/NumericEmitter.h"
#include "toolkit/SupportsContainerExtensions.h"

#include <memory>
#include <optional>
#include <utility>

namespace {
constexpr const char* RedBack = "assets/Orrendale.Lumivex.Cards/b2fv.png";
constexpr const char* BlackBack = "assets/Orrendale.Lumivex.Cards/b1fv.png";
} // namespace

using Ext = SupportsContainerExtensions;
using Shared = LumivexSharedExtensions;

// One running animated move: where it goes, where it last put the card, and
// what to call once when it ends.
struct Card::Move {
    std::int32_t targetX = 0;
    std::int32_t targetY = 0;
    std::int32_t lastX = 0;
    std::int32_t lastY = 0;
    bool ended = false;
    std::function<void()> signalNext;
};

std::shared_ptr<Card> Card::Create(const std::shared_ptr<CardDeck>& deck, std::shared_ptr<CardInfo> i)
{
    if (!deck)
        throw ArgumentNullException("deck");
    auto card = std::shared_ptr<Card>(new Card());
    card->container_ = Ext::SizeTo(Canvas::Create(), CardInfo::Width, CardInfo::Height);
    card->overlay_ = Ext::SizeTo(Rectangle::Create(), CardInfo::Width, CardInfo::Height);
    card->overlay_->SetFill(std::make_shared<SolidColorBrush>(Colors::White));

    // The back pictures are a pixel narrower than a card; stretch them to it.
    std::string back = deck->CardCustomBackgroundSource ? *deck->CardCustomBackgroundSource
                       : i->IsBlackDeck                 ? BlackBack
                                                        : RedBack;
    card->ImageBackSide =
        Ext::AttachTo(Ext::SizeTo(Image::Create(back), CardInfo::Width, CardInfo::Height), card->container_);
    i->Visible = true;
    card->ImageTopSide = Ext::AttachTo(i->GetImage(), card->container_);
    card->SetVisibleSide(1);

    card->deck_ = deck;
    Ext::MoveTo(Ext::AttachTo(card->overlay_, deck->Overlay()), 0, 0);
    // The drag's press handler goes on the hit target before the click
    // detection, so it hears a press first.
    card->Drag = CardDrag::Create(card);
    card->Info = std::move(i);
    card->SubscribeClickDetection();
    card->SetAnimatedOpacity(1);
    return card;
}

void Card::SubscribeClickDetection()
{
    std::weak_ptr<Card> weak = weak_from_this();
    overlay_->MouseLeftButtonDown.Add([weak](const MouseEventArgs&) {
        if (auto self = weak.lock())
            self->clickArmed_ = true;
    });
    overlay_->MouseMove.Add([weak](const MouseEventArgs&) {
        if (auto self = weak.lock())
            self->clickArmed_ = false;
    });
    overlay_->MouseLeftButtonUp.Add([weak](const MouseEventArgs&) {
        auto self = weak.lock();
        if (!self)
            return;
        if (auto deck = self->CurrentDeck(); deck && deck->Sounds && deck->Sounds->click)
            deck->Sounds->click();
        if (!self->clickArmed_)
            return;
        self->Click.Raise();
        if (auto stack = self->CurrentStack())
            stack->RaiseClick(self);
    });
}

void Card::SetVisibleSide(int side)
{
    visibleSide_ = side;
    bool faceUp = side == 0;
    Shared::Show(ImageTopSide, faceUp);
    Shared::Show(ImageBackSide, !faceUp);
    overlay_->SetCursor(faceUp ? Cursor::Hand : Cursor::Arrow);
}

double Card::AnimatedOpacity() const { return container_->Opacity(); }

void Card::SetAnimatedOpacity(double value)
{
    if (!AnimatedOpacityEmitter) {
        std::weak_ptr<Canvas> weak = container_;
        auto tween = NumericEmitter::Of([weak](int hundredths, int) {
                         if (auto container = weak.lock())
                             container->SetOpacity(hundredths / 100.0);
                     })->ToInput();
        // The target the tween was last fed already is where it rests or
        // heads: fed again, it would only start a timer whose one tick
        // changes nothing. A carried card is given its opacity at every
        // pointer move, which would wake the loop once more for each.
        auto last = std::make_shared<std::optional<std::pair<int, int>>>();
        AnimatedOpacityEmitter = [tween = std::move(tween), last](int x, int y) {
            if (*last == std::pair{x, y})
                return;
            *last = std::pair{x, y};
            tween(x, y);
        };
    }
    AnimatedOpacityEmitter(FloorToInt(value * 100), 0);
}

std::vector<std::shared_ptr<Card>> Card::StackedCards() const
{
    auto stack = CurrentStack();
    if (!stack)
        return {};
    auto cards = stack->Cards->ToArray();
    int index = stack->Cards->IndexOf(std::const_pointer_cast<Card>(shared_from_this()));
    if (index < 0)
        return {};
    return {cards.begin() + index + 1, cards.end()};
}

std::vector<std::shared_ptr<Card>> Card::SelectedCards() const
{
    std::vector<std::shared_ptr<Card>> selection{std::const_pointer_cast<Card>(shared_from_this())};
    auto stacked = StackedCards();
    selection.insert(selection.end(), stacked.begin(), stacked.end());
    return selection;
}

Point Card::LocationInStack() const
{
    auto stack = CurrentStack();
    if (!stack)
        return {0, 0};
    double k = stack->Cards->IndexOf(std::const_pointer_cast<Card>(shared_from_this()));
    return {stack->LocationX() + stack->CardMargin.X * k, stack->LocationY() + stack->CardMargin.Y * k};
}

std::int32_t Card::Rank() const
{
    auto deck = CurrentDeck();
    if (deck && deck->GetRank)
        return deck->GetRank(Info->Rank);
    return Info->Rank;
}

void Card::BringToFront()
{
    if (auto deck = CurrentDeck())
        Ext::AttachTo(Ext::Orphanize(container_), deck->Content());
}

void Card::BringOverlayToFront()
{
    if (auto deck = CurrentDeck())
        Ext::AttachTo(Ext::Orphanize(overlay_), deck->Overlay());
}

void Card::MoveTo(std::int32_t x, std::int32_t y)
{
    locationX_ = x;
    locationY_ = y;
    Ext::MoveTo(overlay_, x, y);
    Ext::MoveTo(container_, x, y);
}

void Card::MoveSelectionTo(std::int32_t x, std::int32_t y)
{
    auto stacked = StackedCards();
    MoveTo(x, y);
    if (stacked.empty())
        return;
    auto margin = CurrentStack()->CardMargin;
    for (std::size_t j = 0; j < stacked.size(); ++j) {
        double step = static_cast<double>(j + 1);
        stacked[j]->MoveTo(FloorToInt(x + margin.X * step), FloorToInt(y + margin.Y * step));
    }
}

void Card::AnimatedMoveTo(std::int32_t x, std::int32_t y, std::function<void()> signalNext)
{
    auto move = std::make_shared<Move>();
    move->targetX = x;
    move->targetY = y;
    move->lastX = locationX_;
    move->lastY = locationY_;
    move->signalNext = std::move(signalNext);
    ++runningMoves_;

    std::weak_ptr<Card> weak = weak_from_this();
    // The tween's running timer keeps it alive until it arrives; nothing here
    // holds it, so a released table leaves only outputs that change nothing.
    auto input = NumericEmitter::Of([weak, move](int ox, int oy) {
                     if (auto self = weak.lock())
                         self->OnMoveOutput(move, ox, oy);
                 })->ToInput();
    input(move->lastX, move->lastY);
    input(x, y);
}

void Card::AnimatedMoveTo(Point p, std::function<void()> signalNext)
{
    AnimatedMoveTo(FloorToInt(p.X), FloorToInt(p.Y), std::move(signalNext));
}

void Card::AnimatedMoveTo(std::int32_t x, std::int32_t y)
{
    auto deck = CurrentDeck();
    std::weak_ptr<Card> weak = weak_from_this();
    Continue(deck ? deck->AnimatedMoveToChain : nullptr, [weak, x, y](std::function<void()> signalNext) {
        if (auto self = weak.lock())
            self->AnimatedMoveTo(x, y, std::move(signalNext));
        else
            signalNext();
    });
}

void Card::AnimatedMoveTo(Point p) { AnimatedMoveTo(FloorToInt(p.X), FloorToInt(p.Y)); }

void Card::OnMoveOutput(const std::shared_ptr<Move>& move, int x, int y)
{
    if (move->ended)
        return;
    if (locationX_ != move->lastX || locationY_ != move->lastY) {
        // Something else placed the card since this move last did: give up.
        EndMove(move);
        return;
    }
    MoveTo(x, y);
    move->lastX = x;
    move->lastY = y;
    if (x == move->targetX && y == move->targetY)
        EndMove(move);
}

void Card::EndMove(const std::shared_ptr<Move>& move)
{
    // Settle the state before signalling: the completion may start further
    // moves of this card at once.
    move->ended = true;
    --runningMoves_;
    auto signalNext = std::move(move->signalNext);
    move->signalNext = nullptr;
    if (signalNext)
        signalNext();
}

void Card::AttachToStack(const std::shared_ptr<CardStack>& s, const std::shared_ptr<Future>& isLocalPlayer)
{
    auto self = shared_from_this();
    auto current = CurrentStack();
    if (current)
        current->Cards->Remove(self);
    previousStack_ = current;
    currentStack_ = s;
    s->Cards->Add(self);
    Moved.Raise();
    if (isLocalPlayer) {
        std::weak_ptr<Card> weak = self;
        Continue(isLocalPlayer, [weak] {
            if (auto card = weak.lock())
                card->MovedByLocalPlayer.Raise();
        });
    }
}

void Card::AnimatedMoveToStack(const std::shared_ptr<CardStack>& candidateStack,
                               const std::shared_ptr<Future>& groupMovedByLocalPlayer,
                               const std::shared_ptr<FutureStream>& chain)
{
    std::weak_ptr<Card> weak = weak_from_this();
    Continue(chain, [weak, candidateStack, groupMovedByLocalPlayer](std::function<void()> signalNext) {
        auto self = weak.lock();
        if (!self) {
            signalNext();
            return;
        }
        auto cards = self->SelectedCards();
        int n = static_cast<int>(cards.size());
        // The step is done when the last of its n slides ends, in whatever order they end.
        auto done = LambdaExtensions::WhereCounter(signalNext, [n](int count) { return count == n - 1; });
        try {
            for (std::size_t j = 0; j < cards.size(); ++j) {
                const auto& card = cards[j];
                card->BringToFront();
                card->BringOverlayToFront();
                card->AttachToStack(candidateStack, j == 0 ? groupMovedByLocalPlayer : nullptr);
                card->AnimatedMoveTo(card->LocationInStack(), done);
                card->SetAnimatedOpacity(1);
            }
        } catch (...) {
            // A step that fails still passes the chain on, or every later
            // queued move would wait for good. Should its slides all end
            // after all, the second SignalNext does nothing.
            if (groupMovedByLocalPlayer)
                groupMovedByLocalPlayer->Signal();
            signalNext();
            throw;
        }
        if (groupMovedByLocalPlayer)
            groupMovedByLocalPlayer->Signal();
    });
}

void Card::AnimatedMoveToStack(const std::shared_ptr<CardStack>& candidateStack,
                               const std::shared_ptr<Future>& groupMovedByLocalPlayer)
{
    auto deck = CurrentDeck();
    AnimatedMoveToStack(candidateStack, groupMovedByLocalPlayer, deck ? deck->AnimatedMoveToChain : nullptr);
}

std::string Card::ToString() const { return Info ? Info->Description() : std::string(); }
