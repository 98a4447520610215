#pragma once

#include "platform/Element.h"
#include "toolkit/ISupportsContainer.h"

#include <functional>
#include <memory>

// Three centred lines: the score, the moves made and the cards left. Setting a
// value shows nothing until Update; a negative value leaves its line as it
// was, which is how the game keeps the score line empty.
class StatusControl : public ISupportsContainer {
public:
    static constexpr int Width = 200;
    static constexpr int LineHeight = 20;

    StatusControl();
    // Update refers to this control's own lines.
    StatusControl(const StatusControl&) = delete;
    StatusControl& operator=(const StatusControl&) = delete;

    std::shared_ptr<Canvas> Container() const override { return container_; }

    int Score = 0;
    int Moves = 0;
    int CardsLeft = 0;
    std::function<void()> Update;

    const std::shared_ptr<TextBox>& ScoreBox() const { return scoreBox_; }
    const std::shared_ptr<TextBox>& MovesBox() const { return movesBox_; }
    const std::shared_ptr<TextBox>& CardsLeftBox() const { return cardsLeftBox_; }

private:
    std::shared_ptr<TextBox> AddLine(int line);

    std::shared_ptr<Canvas> container_;
    std::shared_ptr<TextBox> scoreBox_;
    std::shared_ptr<TextBox> movesBox_;
    std::shared_ptr<TextBox> cardsLeftBox_;
};
