#include "common/Future.h"

#include <utility>

Future::Future(std::function<void()> action)
{
    if (action)
        pending_.push_back(std::move(action));
}

void Future::Continue(std::function<void()> action)
{
    if (!action)
        return;
    if (signalled_)
        action();
    else
        pending_.push_back(std::move(action));
}

void Future::Signal()
{
    if (signalled_)
        return;
    signalled_ = true;
    // Take the queue first: an action may drop the last reference to this
    // future, and one queued from now on runs at once anyway.
    auto actions = std::move(pending_);
    pending_.clear();
    for (auto& action : actions)
        action();
}
