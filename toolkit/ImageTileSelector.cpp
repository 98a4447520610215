#include "toolkit/ImageTileSelector.h"

std::function<void()> ImageTileSelector::Item(int x, int y) const
{
    return [image = Image, left = -x * Width, top = -y * Height] {
        image->SetLeft(left);
        image->SetTop(top);
    };
}
