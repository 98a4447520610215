#pragma once

#include <cstdint>

// Turns a backend's real clock into the event loop's time. Real time moves
// the loop on one for one, except across a stall (a stopped process, a
// debugger, a suspended machine, a page left in the background): a step
// longer than MaxStepMs counts as MaxStepMs, so the ticks missed meanwhile
// are not all replayed at once. A clock that goes back moves nothing.
class RealTimeFeed {
public:
    static constexpr double MaxStepMs = 250;

    // Starts the loop's time at loopMs for the real time realMs.
    explicit RealTimeFeed(double realMs = 0, std::int64_t loopMs = 0) : lastRealMs_(realMs), loopMs_(double(loopMs)) {}

    // The loop's time for the real time now, in whole milliseconds; never
    // less than it gave before. A backend that slept on purpose says how long
    // it meant to: that much counts in full, and only what goes past it is a
    // stall.
    std::int64_t LoopTime(double realMs, double sleptMs = 0);

private:
    double lastRealMs_;
    double loopMs_;
};
