#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Timer;

// The single event thread's clock and its timers. Tests move time on with
// Advance; the backends feed real time through AdvanceTo. A started timer is
// kept alive by the loop until it stops.
class EventLoop {
public:
    // The loop of this run. Tests may Reset it to start from time 0.
    static EventLoop& Instance();
    static void Reset();

    std::int64_t Now() const { return now_; }
    // Runs every due tick, in time order, up to now + ms.
    void Advance(std::int64_t ms) { AdvanceTo(now_ + ms); }
    void AdvanceTo(std::int64_t time);
    // When the next tick is due, if any timer runs.
    std::optional<std::int64_t> NextDue() const;
    std::size_t RunningTimers() const { return running_.size(); }

private:
    friend class Timer;
    void Started(const std::shared_ptr<Timer>& timer);
    void Stopped(const Timer* timer);

    std::int64_t now_ = 0;
    std::uint64_t order_ = 0;
    std::vector<std::shared_ptr<Timer>> running_;
};
