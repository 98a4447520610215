#include "toolkit/TiledBackgroundImage.h"

#include "toolkit/SupportsContainerExtensions.h"

TiledBackgroundImage::TiledBackgroundImage(const std::string& src, int width, int height, int x, int y)
    : container_(Canvas::Create())
{
    container_->SetWidth(width * x);
    container_->SetHeight(height * y);
    // Column by column, each from the top down; edge to edge, so no tile
    // covers another.
    for (int column = 0; column < x; ++column) {
        for (int row = 0; row < y; ++row) {
            auto tile = Image::Create(src);
            tile->SetWidth(width);
            tile->SetHeight(height);
            SupportsContainerExtensions::AttachTo(
                SupportsContainerExtensions::MoveTo(tile, column * width, row * height), container_);
        }
    }
}
