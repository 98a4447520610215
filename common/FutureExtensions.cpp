/*
 * Runs actions behind a single future, or links steps into a chain where each waits on the future
 * that its predecessor signals.
 */
#include "common/FutureExtensions.h"

#include <utility>

void Continue(const std::shared_ptr<Future>& future, std::function<void()> action)
{
    if (!action)
        return;
    if (!future) {
        action();
        return;
    }
    future->Continue(std::move(action));
}

std::function<void()> Continue(const std::shared_ptr<FutureStream>& chain,
                               std::function<void(std::function<void()> SignalNext)> step)
{
    if (!chain) {
        if (step)
            step([] {});
        return [] {};
    }
    auto next = std::make_shared<Future>();
    auto previous = chain->Gate;
    // The gate moves on before the step is attached: if previous is already signalled the step
    // runs right here, and a step it queues must wait on next.
    chain->Gate = next;
    previous->Continue([step = std::move(step), next] {
        std::function<void()> signalNext = [next] { next->Signal(); };
        if (step)
            step(signalNext);
        else
            signalNext();
    });
    return [previous] { previous->Signal(); };
}
