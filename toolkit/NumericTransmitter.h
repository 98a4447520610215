#pragma once

#include <functional>

// A pair of actions on two whole numbers: targets come in through Input and
// values go out through Output.
class NumericTransmitter {
public:
    using Action = std::function<void(int, int)>;

    virtual ~NumericTransmitter() = default;

    // Set by the creator.
    Action Output;
    Action Input;

    operator Action() const { return Input; }
};
