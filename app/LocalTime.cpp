/*
 * Renders the time told by one shared, replaceable clock, the host's by default.
 */
#include "app/LocalTime.h"

#include <cstdio>

namespace {
std::tm HostTime()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

LocalTime::Clock& CurrentClock()
{
    // Made on first use and then kept, so SetClock's replacement lasts.
    static LocalTime::Clock clock = HostTime;
    return clock;
}
} // namespace

std::string LocalTime::Text() { return Format(CurrentClock()()); }

std::string LocalTime::Format(const std::tm& time)
{
    char text[64];
    // tm counts months from 0 and years from 1900: 0 and 124 print 01 and 2024.
    std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d:%02d", time.tm_mday, time.tm_mon + 1,
                  time.tm_year + 1900, time.tm_hour, time.tm_min, time.tm_sec);
    return text;
}

void LocalTime::SetClock(Clock clock) { CurrentClock() = clock ? std::move(clock) : Clock(HostTime); }
