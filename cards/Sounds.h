#pragma once

#include <functional>

// The four moments the table and the game mark with a sound. Each field holds
// one replaceable action; all are silent until the application assigns them,
// and whoever raises a hook reads the field at that moment.
class Sounds {
public:
    std::function<void()> deal = [] {};
    std::function<void()> click = [] {};
    std::function<void()> drag = [] {};
    std::function<void()> win = [] {};
};

// The asset paths of the sounds of the same names.
class Sounds_Assets {
public:
    static constexpr const char* deal = "assets/Orrendale.Lumivex.Cards/deal.mp3";
    static constexpr const char* click = "assets/Orrendale.Lumivex.Cards/click.mp3";
    static constexpr const char* drag = "assets/Orrendale.Lumivex.Cards/drag.mp3";
    static constexpr const char* win = "assets/Orrendale.Lumivex.Cards/win.mp3";
};
