#pragma once

#include "common/Future.h"
#include "common/FutureStream.h"

#include <functional>
#include <memory>

// Queues the action on a pending future or runs it at once on a signalled
// one; a null future runs it at once, a null action is ignored.
void Continue(const std::shared_ptr<Future>& future, std::function<void()> action);

// Queues a step on the chain. The step is given the SignalNext it must call
// exactly once when its work is done; later calls do nothing. The result
// releases this step without waiting for the steps before it. With no chain
// the step runs at once with a SignalNext that does nothing, and the result
// does nothing.
std::function<void()> Continue(const std::shared_ptr<FutureStream>& chain,
                               std::function<void(std::function<void()> SignalNext)> step);
