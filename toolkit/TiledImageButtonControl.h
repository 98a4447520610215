#pragma once

#include "platform/Element.h"
#include "toolkit/ImageButtonStates.h"
#include "toolkit/TiledImageButtonControl_StateSelector.h"

#include <memory>
#include <string>

// A button drawn from one tile of a tile sheet. The canvas is a window one
// tile large; a look is shown by sliding the sheet under it. An invisible
// rectangle on top takes the pointer and drives the states.
//
// Not an owner of a root canvas: whoever holds the button places and attaches
// its Container itself.
class TiledImageButtonControl {
public:
    TiledImageButtonControl(const std::string& source, int width, int height,
                            const TiledImageButtonControl_StateSelector& stateSelector);

    bool Enabled() const { return States->Enabled(); }
    void SetEnabled(bool value) { States->SetEnabled(value); }

    std::shared_ptr<Canvas> Container;
    std::shared_ptr<Image> Tiles;
    std::shared_ptr<Rectangle> Overlay;
    std::shared_ptr<ImageButtonStates> States;
};
