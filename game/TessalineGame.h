#pragma once

#include "cards/CardInfo.h"
#include "common/BindingList.h"
#include "platform/Element.h"
#include "platform/Event.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class AeroNavigationBar;
class Card;
class CardDeck;
class CardStack;
class StatusControl;

// One game of the patience: four foundations built up by suit, four cells
// holding one card each and eight columns built down in alternating colours,
// dealt face up at random. Create builds the layout, installs the rules and
// deals, so the game is ready to play when it returns. Every drop is counted
// in the status line and recorded in History's undo and redo steps.
class TessalineGame : public Canvas {
public:
    static constexpr int TableWidth = 800;
    static constexpr int TableHeight = 600;
    static constexpr int Columns = 8;
    static constexpr int Cells = 4;
    static constexpr int Foundations = 4;

    // Eight columns across the table, with equal gaps left over.
    static constexpr int Margin = (TableWidth - Columns * CardInfo::Width) / (Columns + 1); // 24
    static constexpr int HalfMargin = Margin / 2;                                           // 12
    // Cells and foundations sit closer together than columns do.
    static constexpr int TopRowStep = CardInfo::Width + HalfMargin; // 84
    static constexpr int TopRowY = 2 * Margin;                      // 48
    // The foundations close up to the right edge, leaving half a margin.
    static constexpr int FoundationX(int i)
    {
        return TableWidth - HalfMargin - Foundations * TopRowStep + i * TopRowStep;
    }
    static constexpr int CellX(int i) { return Margin + i * TopRowStep; }
    static constexpr int ColumnX(int i) { return Margin + i * (CardInfo::Width + Margin); }
    // Below the top row and a card's height further.
    static constexpr int ColumnY = 4 * Margin + CardInfo::Height; // 192
    static constexpr int ColumnFan = 20;
    // Columns 0 to 3 get one card more.
    static constexpr int DealtCards(int column) { return column < Columns / 2 ? 7 : 6; }

    // The king pictures' natural size, and their canvas, centred on the
    // table's middle line between the cells and the foundations.
    static constexpr int KingSize = 32;
    static constexpr int KingsCanvasSize = CardInfo::Height;
    static constexpr int KingsX = TableWidth / 2 - KingSize / 2;               // 384
    static constexpr int KingsY = TopRowY + (CardInfo::Height - KingSize) / 2; // 80
    // The pointer's half of the table decides where the king looks.
    static constexpr int TableMiddle = TableWidth / 2;

    static constexpr int GameOverY = TableHeight / 2; // 300
    static constexpr double GameOverFontSize = 24;
    static constexpr int StatusWidth = 200;
    static constexpr int StatusHeight = 60;
    static constexpr int StatusX = (TableWidth - StatusWidth) / 2; // 300
    static constexpr int StatusY = TableHeight - StatusHeight;     // 540

    static constexpr const char* KingRightPath = "assets/Quorvane.Marlowick/kingbitm.png";
    static constexpr const char* KingLeftPath = "assets/Quorvane.Marlowick/kingleft.png";
    static constexpr const char* KingSmilePath = "assets/Quorvane.Marlowick/kingsmil.png";
    static constexpr const char* WonText = "Congratulations! You Won!";

    // Builds and deals a new game.
    static std::shared_ptr<TessalineGame> Create();

    std::shared_ptr<CardDeck> MyDeck;
    // Rank code to the rank the rules compare: King 1, Queen 2, Jack 3,
    // 10 to 2 as 4 to 12, Ace 13.
    std::map<std::int32_t, std::int32_t> RankMapping;
    std::shared_ptr<BindingList<CardStack>> GoalStacks;
    std::shared_ptr<BindingList<CardStack>> TempStacks;
    std::shared_ptr<BindingList<CardStack>> PlayStacks;
    std::shared_ptr<StatusControl> MyStatus;
    // Raised when the last card reaches the foundations.
    Event<> GameOver;
    // Set by whoever shows the game; its history records every drop. With no
    // bar a drop is still counted.
    std::shared_ptr<AeroNavigationBar> History;

    const std::shared_ptr<TextBox>& GameOverBox() const { return gameOverBox_; }
    const std::shared_ptr<Image>& KingRight() const { return kingRight_; }
    const std::shared_ptr<Image>& KingLeft() const { return kingLeft_; }
    const std::shared_ptr<Image>& KingSmile() const { return kingSmile_; }

private:
    // The record of one drop, shared by its undo and redo steps. Weak: the
    // history may outlive the game.
    struct FrozenTokens {
        std::weak_ptr<::Card> Card;
        std::weak_ptr<CardStack> CurrentStack;
        std::weak_ptr<CardStack> PreviousStack;
    };

    TessalineGame() = default;
    void Build();
    std::weak_ptr<TessalineGame> Weak();

    void ApplyCardRules(const std::shared_ptr<Card>& card);
    bool RuleForStackingCardsInPlayStack(const Card& previous, const Card& card) const;
    bool RuleForStackingCardsInGoalStack(const Card* previous, const Card& card) const;
    bool DragStartRule(const Card& card) const;
    bool DropRule(const Card& card, const std::shared_ptr<CardStack>& stack) const;
    // The cards in the columns and the cells.
    int CardsOffFoundations() const;
    bool Rule_WinConditionMet() const;
    void MyStatus_UpdateCardsLeft();

    void OnFoundationCard(const std::shared_ptr<CardStack>& foundation, const std::shared_ptr<Card>& card);
    void OnPointerMove(const MouseEventArgs& e);
    void RecordMove(const std::shared_ptr<Card>& card);
    void Undo(const FrozenTokens& move);
    void Redo(const FrozenTokens& move);

    std::shared_ptr<TextBox> gameOverBox_;
    std::shared_ptr<Canvas> kings_;
    std::shared_ptr<Image> kingRight_;
    std::shared_ptr<Image> kingLeft_;
    std::shared_ptr<Image> kingSmile_;
};
