#pragma once

#include <functional>
#include <memory>
#include <vector>

// A one-shot signal: actions wait in order until it is signalled, and an
// action continued on a signalled future runs at once.
class Future {
public:
    // A non-null action is queued as the first one.
    explicit Future(std::function<void()> action = nullptr);
    virtual ~Future() = default;
    Future(const Future&) = delete;
    Future& operator=(const Future&) = delete;

    // True while pending.
    bool CanSignal() const { return !signalled_; }

    // Queues the action while pending, runs it at once when signalled. A null
    // action is ignored.
    void Continue(std::function<void()> action);

    // Signals, the first time only: the future becomes signalled first, then
    // runs its queued actions in the order queued.
    void Signal();
    void Dispose() { Signal(); }

private:
    bool signalled_ = false;
    std::vector<std::function<void()>> pending_;
};
