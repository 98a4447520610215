#pragma once

#include "platform/Event.h"
#include "platform/Timer.h"
#include "toolkit/NumericTransmitter.h"

#include <functional>
#include <memory>

// Eases a pair of whole numbers towards the latest target. The first target
// is output at once; after that every 33 ms the value moves a sixth of the
// remaining way, output rounded down, and is taken exactly once it is less
// than 2 away, when InputComplete fires.
class NumericEmitter : public NumericTransmitter, public std::enable_shared_from_this<NumericEmitter> {
public:
    // (x, y, done): feeds the target; done, if given, runs once at the next
    // arrival.
    using OneShotAction = std::function<void(int, int, std::function<void()>)>;

    static std::shared_ptr<NumericEmitter> Of(Action output);

    // Hundredths by default: the returned action divides by scale and rounds
    // down before feeding the emitter; h gets each output times scale.
    static std::function<void(double, double)> OfDouble(std::function<void(double, double)> h, double scale = 0.01);

    // Raised each time the emitter arrives at its target.
    Event<> InputComplete;

    // The input as an action that keeps this emitter alive, so a caller may
    // keep only the action. So does every copy of the Input field, and the
    // conversion through the base type, which copies it.
    Action ToInput() const;
    OneShotAction ToOneShot() const;
    // The input for reals: each is divided by scale and rounded down before
    // it is fed. Keeps this emitter alive, as ToInput does.
    std::function<void(double, double)> ToDoubleInput(double scale) const;
    operator Action() const { return ToInput(); }
    operator OneShotAction() const { return ToOneShot(); }

private:
    class InputAction;
    NumericEmitter() = default;
    void Feed(int x, int y);
    void Step();
    bool Moving() const;

    double nx_ = 0;
    double ny_ = 0;
    double tx_ = 0;
    double ty_ = 0;
    bool dirty_ = false;
    // The timer of the running movement; the event loop keeps it alive while it runs.
    std::weak_ptr<Timer> timer_;
};
