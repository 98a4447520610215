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

    // A backend that shows what the timers do can tell, after each tick,
    // whether it changed anything seen or heard (seen() says whether anything
    // was since it was last asked). A timer whose last ticks all changed
    // nothing is quiet: its ticks may wait and run together, each still at its
    // own time and in order with every other. A tick that is seen makes every
    // timer watched again; what changed between ticks (input) counts for none.
    void SetTickSeen(std::function<bool()> seen) { tickSeen_ = std::move(seen); }
    // Input arrived: every quiet timer is watched for its next tick, and is
    // quiet again if that tick changes nothing seen. That tick is woken for
    // no sooner than StirGatherMs after the input, and runs with whatever
    // wakes the loop first once it is due.
    void Stir();
    // When the backend must next run the loop: when the next timer that is
    // not quiet is due, and no sooner than QuietGatherMs from now for quiet
    // ones, StirGatherMs from the last input for stirred ones.
    std::optional<std::int64_t> NextWake() const;
    // Ticks in a row that changed nothing before a timer counts as quiet.
    static constexpr int QuietAfterTicks = 3;
    static constexpr std::int64_t QuietGatherMs = 250;
    static constexpr std::int64_t StirGatherMs = 100;

private:
    friend class Timer;
    void Started(const std::shared_ptr<Timer>& timer);
    void Stopped(const Timer* timer);
    void WatchAll();

    std::int64_t now_ = 0;
    std::uint64_t order_ = 0;
    std::vector<std::shared_ptr<Timer>> running_;
    std::function<bool()> tickSeen_;
    // Until when the ticks of stirred timers wait for another wake.
    std::int64_t stirGathersUntil_ = 0;
};
