#pragma once

#include "platform/Element.h"

#include <functional>
#include <memory>

// Shows one tile of a tile sheet by moving the whole sheet so that the tile
// lies at the origin of the window it is clipped to.
class ImageTileSelector {
public:
    ImageTileSelector(std::shared_ptr<::Image> i, int width, int height)
        : Image(std::move(i)), Width(width), Height(height)
    {}

    // A new action that shows the tile in column x and row y each time it runs.
    std::function<void()> Item(int x, int y) const;

    std::shared_ptr<::Image> Image;
    int Width;
    int Height;
};
