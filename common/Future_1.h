#pragma once

#include "common/Future.h"
#include "common/InvalidOperationException.h"

#include <functional>
#include <utility>

// A value that can be set once; setting it signals the future. Before that
// the value reads as T's default (null for pointers).
template <class T>
class Future_1 : public Future {
public:
    Future_1() = default;

    const T& Value() const { return value_; }

    // Stores the value, then signals, so queued actions can read it. A second
    // set fails and keeps the first value.
    void SetValue(T value)
    {
        if (!CanSignal())
            throw InvalidOperationException("Value can be set only once!");
        value_ = std::move(value);
        Signal();
    }

    // Runs the action with the value at once if set, otherwise when it is set.
    void Continue(std::function<void(const T&)> action)
    {
        if (!action)
            return;
        Future::Continue([this, action = std::move(action)] { action(value_); });
    }
    using Future::Continue;

private:
    T value_{};
};
