#pragma once

#include "common/Future.h"

#include <memory>

// A serial chain: queued steps run one at a time in the order queued, each
// starting inside the SignalNext of the one before. A new chain is closed
// until the action given back for its first step is invoked. Steps are queued
// with Continue (FutureExtensions.h).
class FutureStream {
public:
    FutureStream() : Gate(std::make_shared<Future>()) {}

    // The future the next queued step waits on.
    std::shared_ptr<Future> Gate;
};
