#pragma once

#include "toolkit/ImageTileSelector.h"

#include <functional>

// Which tile of the sheet shows each of a button's four looks: each function
// is given the button's tile selector and returns the action for one tile.
struct TiledImageButtonControl_StateSelector {
    using Choose = std::function<std::function<void()>(const ImageTileSelector&)>;

    Choose AsDisabled;
    Choose AsEnabled;
    Choose AsHot;
    Choose AsPressed;

    // The usual filling: one column of the sheet, the looks in rows 0 to 3.
    static TiledImageButtonControl_StateSelector Column(int x);
};
