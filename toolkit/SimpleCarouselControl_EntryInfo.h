#pragma once

#include <functional>
#include <optional>
#include <string>

// What the owner describes for one carousel entry. The carousel advances
// Position at every step, so it always holds the entry's current angle.
struct SimpleCarouselControl_EntryInfo {
    // Radians on the ellipse: 0 at its right end, growing clockwise on screen.
    double Position = 0;
    // Asset path of the entry's picture.
    std::string Source;
    // The caption while the pointer is on the entry; none leaves it alone.
    std::optional<std::string> Text;
    std::function<void()> Click;
    std::function<void()> MouseEnter;
    std::function<void()> MouseLeave;
};
