#pragma once

#include <ctime>
#include <functional>
#include <string>

// The host's local date and time as console lines begin with it:
// "dd.mm.yyyy hh:mm:ss", every part filled with leading zeros.
class LocalTime {
public:
    // Gives the local calendar time at the moment it is called.
    using Clock = std::function<std::tm()>;

    static std::string Text();
    static std::string Format(const std::tm& time);
    // Tests fix the time; an empty clock goes back to the host's.
    static void SetClock(Clock clock);
};
