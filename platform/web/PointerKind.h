#pragma once

// The pointer input that the page passes to marlowick_pointer, at stage
// coordinates. The page's script reads the same names from PointerKind.js,
// which the build writes from this list: the numbers are written only here.
enum class PointerKind {
    // The mouse.
    MouseMove = 0,
    MouseDown = 1,
    MouseUp = 2,
    // Any finger but the first.
    TouchDown = 3,
    TouchMove = 4,
    TouchUp = 5,
    // The first finger, which the stage also turns into pointer input unless
    // the element under it takes touches.
    PrimaryTouchDown = 6,
    PrimaryTouchMove = 7,
    PrimaryTouchUp = 8,
};
