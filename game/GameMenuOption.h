#pragma once

#include "toolkit/SimpleCarouselControl_EntryInfo.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

// One choice of the game menu, filled in by the caller before it is added.
struct GameMenuOption {
    // Asset path of the preview picture, 120 by 90 at the carousel's full size.
    std::string Source;
    // Shown in the caption while the pointer rests on the picture; with none
    // the caption keeps the prompt.
    std::optional<std::string> Text;
    // Radians added before this option on the carousel.
    double MarginBefore = 0;
    // Set by the menu when the option is added.
    std::shared_ptr<SimpleCarouselControl_EntryInfo> CarouselEntry;
    std::function<void()> Click;
    // Opened in a new browser window after Click.
    std::optional<std::string> Hyperlink;
    // Radians from this option's entry to the next option added.
    double MarginAfter = 0;
};
