#pragma once

#include "platform/Element.h"
#include "toolkit/ISupportsContainer.h"

#include <memory>
#include <vector>

// Darkens the top and the bottom edge of the table: two bands of one-pixel
// black rows fading from the edge inwards, half as dark as the menu's shade.
// The bands follow the width and height of the element given as the stage.
class GameBorders : public ISupportsContainer, public std::enable_shared_from_this<GameBorders> {
public:
    // stage may be null: the rows then keep the width and places they were
    // built with. A negative ShadowHeight fails in the gradient.
    static std::shared_ptr<GameBorders> Create(int Width, int Height, int ShadowHeight,
                                               const std::shared_ptr<Element>& stage);

    std::shared_ptr<Canvas> Container() const override { return container_; }

private:
    GameBorders() = default;
    void FollowStage(const Element& stage);

    std::shared_ptr<Canvas> container_;
    // Row 0, at the table's edge, first.
    std::vector<std::shared_ptr<Rectangle>> top_;
    std::vector<std::shared_ptr<Rectangle>> bottom_;
};
