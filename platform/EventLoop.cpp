#include "platform/EventLoop.h"

#include "platform/Timer.h"

#include <algorithm>

namespace {
std::unique_ptr<EventLoop>& Slot()
{
    static std::unique_ptr<EventLoop> loop = std::make_unique<EventLoop>();
    return loop;
}
} // namespace

EventLoop& EventLoop::Instance() { return *Slot(); }

void EventLoop::Reset()
{
    // Stop what runs first so no timer outlives its loop in a running state.
    auto& loop = Slot();
    auto running = loop->running_;
    for (auto& t : running)
        t->Stop();
    loop = std::make_unique<EventLoop>();
}

void EventLoop::Started(const std::shared_ptr<Timer>& timer)
{
    timer->order_ = ++order_;
    running_.push_back(timer);
}

void EventLoop::Stopped(const Timer* timer)
{
    auto it = std::find_if(running_.begin(), running_.end(), [timer](const auto& t) { return t.get() == timer; });
    if (it != running_.end())
        running_.erase(it);
}

std::optional<std::int64_t> EventLoop::NextDue() const
{
    std::optional<std::int64_t> due;
    for (const auto& t : running_)
        if (!due || t->due_ < *due)
            due = t->due_;
    return due;
}

void EventLoop::Stir()
{
    // Input may have brought into view what a quiet timer changes, so its next
    // tick is watched; if that tick still changes nothing seen, the timer is
    // quiet again at once. The tick need not wake the loop by itself while more
    // input comes soon: the moves of a pointer dragged across the table take
    // it along, and a hidden animation does not wake the loop at its own pace.
    stirGathersUntil_ = now_ + StirGatherMs;
    for (const auto& t : running_)
        if (t->unseenTicks_ >= QuietAfterTicks) {
            t->unseenTicks_ = QuietAfterTicks - 1;
            t->stirred_ = true;
        }
}

void EventLoop::WatchAll()
{
    for (const auto& t : running_) {
        t->unseenTicks_ = 0;
        t->stirred_ = false;
    }
}

std::optional<std::int64_t> EventLoop::NextWake() const
{
    std::optional<std::int64_t> watched, quiet;
    for (const auto& t : running_) {
        auto& due = t->unseenTicks_ >= QuietAfterTicks ? quiet : watched;
        std::int64_t at = t->stirred_ ? std::max(t->due_, stirGathersUntil_) : t->due_;
        if (!due || at < *due)
            due = at;
    }
    if (quiet)
        quiet = std::max(*quiet, now_ + QuietGatherMs);
    if (!watched || (quiet && *quiet < *watched))
        return quiet;
    return watched;
}

void EventLoop::AdvanceTo(std::int64_t time)
{
    while (true) {
        // The earliest due timer; ties go to the one started first.
        std::shared_ptr<Timer> next;
        for (const auto& t : running_)
            if (t->due_ <= time &&
                (!next || t->due_ < next->due_ || (t->due_ == next->due_ && t->order_ < next->order_)))
                next = t;
        if (!next)
            break;
        now_ = std::max(now_, next->due_);
        next->due_ += next->interval_;
        // What input changed since the last tick is not this tick's doing.
        if (tickSeen_)
            tickSeen_();
        next->stirred_ = false;
        next->Tick.Raise();
        if (tickSeen_) {
            if (tickSeen_())
                WatchAll();
            else
                ++next->unseenTicks_;
        }
    }
    now_ = std::max(now_, time);
}
