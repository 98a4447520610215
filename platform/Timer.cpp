/*
 * Keeps a timer's running state and tells the event loop of starts and stops.
 */
#include "platform/Timer.h"

#include "platform/EventLoop.h"

#include <algorithm>

Timer::~Timer() = default;

void Timer::SetInterval(int ms) { interval_ = std::max(1, ms); }

void Timer::Start()
{
    if (running_)
        return;
    running_ = true;
    unseenTicks_ = 0;
    stirred_ = false;
    auto& loop = EventLoop::Instance();
    // Fixed from the interval at this moment; SetInterval does not move it later.
    due_ = loop.Now() + interval_;
    loop.Started(shared_from_this());
}

void Timer::Stop()
{
    if (!running_)
        return;
    running_ = false;
    EventLoop::Instance().Stopped(this);
}
