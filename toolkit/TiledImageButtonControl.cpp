/*
 * Stacks the sheet and a transparent rectangle in a clipped canvas, then runs each chosen state
 * function once against a selector bound to that sheet. The resulting actions go to the state
 * object together with the rectangle.
 */
#include "toolkit/TiledImageButtonControl.h"

TiledImageButtonControl_StateSelector TiledImageButtonControl_StateSelector::Column(int x)
{
    // The order must match the struct's fields: Column(2) gives tile (2, 0) for disabled, (2, 1)
    // enabled, (2, 2) hot and (2, 3) pressed.
    return {
        [x](const ImageTileSelector& s) { return s.Item(x, 0); },
        [x](const ImageTileSelector& s) { return s.Item(x, 1); },
        [x](const ImageTileSelector& s) { return s.Item(x, 2); },
        [x](const ImageTileSelector& s) { return s.Item(x, 3); },
    };
}

TiledImageButtonControl::TiledImageButtonControl(const std::string& source, int width, int height,
                                                 const TiledImageButtonControl_StateSelector& stateSelector)
{
    Container = Canvas::Create();
    Container->SetWidth(width);
    Container->SetHeight(height);
    Container->SetClip(Rect{0, 0, double(width), double(height)});

    // No size is given to the sheet: it keeps its natural size and slides.
    Tiles = Image::Create();
    Tiles->SetStretch(Stretch::Fill);
    Tiles->SetSource(source);
    Container->AddChild(Tiles);

    ImageTileSelector selector(Tiles, width, height);

    Overlay = Rectangle::Create();
    Overlay->SetFill(std::make_shared<SolidColorBrush>(Colors::White));
    Overlay->SetWidth(width);
    Overlay->SetHeight(height);
    Overlay->SetOpacity(0);
    // Added after the sheet so that it lies on top; at opacity 0 the picture still shows through.
    Container->AddChild(Overlay);

    auto asDisabled = stateSelector.AsDisabled(selector);
    auto asEnabled = stateSelector.AsEnabled(selector);
    auto asHot = stateSelector.AsHot(selector);
    auto asPressed = stateSelector.AsPressed(selector);
    States = ImageButtonStates::Create(Overlay, std::move(asDisabled), std::move(asEnabled), std::move(asHot),
                                       std::move(asPressed));
}
