#include "toolkit/NumericEmitter.h"

#include "platform/Geometry.h"
#include "toolkit/LumivexSharedExtensions.h"
#include "toolkit/Timings.h"

#include <cmath>

// The action in the emitter's own Input field. A caller often keeps only a
// copy of it and drops the emitter, so every copy holds the emitter; the field
// itself holds it weakly, since the emitter owns the field and would
// otherwise never be released.
class NumericEmitter::InputAction {
public:
    explicit InputAction(const std::shared_ptr<NumericEmitter>& emitter) : weak_(emitter) {}
    // Not noexcept, so that std::function keeps it on the heap, where moving
    // the function moves the pointer instead of copying the action.
    InputAction(const InputAction& other) : weak_(other.weak_), strong_(other.weak_.lock()) {}
    InputAction(InputAction&&) = default;
    InputAction& operator=(const InputAction&) = delete;
    InputAction& operator=(InputAction&&) = delete;

    void operator()(int x, int y) const
    {
        if (auto e = weak_.lock())
            e->Feed(x, y);
    }

private:
    std::weak_ptr<NumericEmitter> weak_;
    std::shared_ptr<NumericEmitter> strong_;
};

std::shared_ptr<NumericEmitter> NumericEmitter::Of(Action output)
{
    auto emitter = std::shared_ptr<NumericEmitter>(new NumericEmitter());
    emitter->Output = std::move(output);
    emitter->Input = InputAction(emitter);
    return emitter;
}

std::function<void(double, double)> NumericEmitter::OfDouble(std::function<void(double, double)> h, double scale)
{
    return Of([h = std::move(h), scale](int x, int y) { h(x * scale, y * scale); })->ToDoubleInput(scale);
}

NumericEmitter::Action NumericEmitter::ToInput() const
{
    return [self = std::const_pointer_cast<NumericEmitter>(shared_from_this())](int x, int y) { self->Feed(x, y); };
}

std::function<void(double, double)> NumericEmitter::ToDoubleInput(double scale) const
{
    // Divided first, then rounded down: 0.29 in hundredths is 28.
    return [self = std::const_pointer_cast<NumericEmitter>(shared_from_this()), scale](double x, double y) {
        self->Feed(FloorToInt(x / scale), FloorToInt(y / scale));
    };
}

NumericEmitter::OneShotAction NumericEmitter::ToOneShot() const
{
    return
        [self = std::const_pointer_cast<NumericEmitter>(shared_from_this())](int x, int y, std::function<void()> done) {
            if (done) {
                // Added before the input, so a done given with the first input
                // runs before this call returns.
                auto handle = std::make_shared<Event<>::Handle>();
                *handle = self->InputComplete.Add([done = std::move(done), handle] {
                    done();
                    handle->Remove();
                });
            }
            self->Feed(x, y);
        };
}

bool NumericEmitter::Moving() const
{
    auto timer = timer_.lock();
    return timer && timer->Enabled();
}

void NumericEmitter::Feed(int x, int y)
{
    tx_ = x;
    ty_ = y;
    if (!dirty_) {
        // The first target is where the animated thing starts: no easing.
        dirty_ = true;
        nx_ = tx_;
        ny_ = ty_;
        if (Output)
            Output(x, y);
        InputComplete.Raise();
        return;
    }
    // A running movement just turns towards the new target.
    if (Moving())
        return;
    // Held strongly by the timer on purpose: an emitter nobody references
    // still runs until it arrives. The timer lets go when it stops.
    timer_ = LumivexSharedExtensions::AtInterval(Timings::TweenStepMs, [self = shared_from_this()] { self->Step(); });
}

void NumericEmitter::Step()
{
    double dx = tx_ - nx_;
    double dy = ty_ - ny_;
    bool arrived = std::sqrt(dx * dx + dy * dy) < 2;
    if (arrived) {
        // Stopped before the output, so an input made from it starts afresh.
        if (auto timer = timer_.lock())
            timer->Stop();
        timer_.reset();
        nx_ = tx_;
        ny_ = ty_;
    } else {
        nx_ += dx / 6;
        ny_ += dy / 6;
    }
    if (Output)
        Output(FloorToInt(nx_), FloorToInt(ny_));
    if (arrived)
        InputComplete.Raise();
}
