/*
 * Adds up clamped real-time steps, keeping fractions of a millisecond between calls.
 */
#include "platform/RealTimeFeed.h"

#include <algorithm>
#include <cmath>

std::int64_t RealTimeFeed::LoopTime(double realMs, double sleptMs)
{
    // A 1000 ms step adds 250, or 650 after a 400 ms sleep.
    loopMs_ += std::clamp(realMs - lastRealMs_, 0.0, MaxStepMs + std::max(sleptMs, 0.0));
    lastRealMs_ = realMs;
    return static_cast<std::int64_t>(std::floor(loopMs_));
}
