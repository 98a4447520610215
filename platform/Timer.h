#pragma once

#include "platform/Event.h"

#include <cstdint>
#include <memory>

// A repeating timer: created stopped; the first tick comes one full interval
// after Start; Start on a running timer does nothing.
class Timer : public std::enable_shared_from_this<Timer> {
public:
    static std::shared_ptr<Timer> Create(int intervalMs = 1000)
    {
        auto t = std::shared_ptr<Timer>(new Timer());
        t->SetInterval(intervalMs);
        return t;
    }
    ~Timer();

    int Interval() const { return interval_; }
    void SetInterval(int ms);
    void Start();
    void Stop();
    bool Enabled() const { return running_; }
    void SetEnabled(bool on) { on ? Start() : Stop(); }

    Event<> Tick;

private:
    friend class EventLoop;
    Timer() = default;
    int interval_ = 1000;
    bool running_ = false;
    std::int64_t due_ = 0;
    std::uint64_t order_ = 0;
    // Ticks in a row that changed nothing seen (see EventLoop::SetTickSeen).
    int unseenTicks_ = 0;
    // Quiet, and watched again for its next tick since input arrived.
    bool stirred_ = false;
};
