#pragma once

#include "platform/Event.h"
#include "toolkit/AnimatedOpacity.h"
#include "toolkit/NumericEmitter.h"

#include <concepts>
#include <functional>
#include <memory>

// Fades one element through the integer tween, in whole hundredths. The first
// value is taken at once; every later one is eased towards, one step every
// 33 ms, and OpacityChanged is raised on arrival. Nothing is done to the
// element until the first value is set.
template <class T>
requires std::derived_from<T, ::Element>
class AnimatedOpacity_1 final : public AnimatedOpacity, public std::enable_shared_from_this<AnimatedOpacity_1<T>> {
public:
    static constexpr double Scale = 0.01;

    static std::shared_ptr<AnimatedOpacity_1> Create(std::shared_ptr<T> element)
    {
        auto self = std::shared_ptr<AnimatedOpacity_1>(new AnimatedOpacity_1(element));
        // The tween's own arrival tells when a value is reached; its timer
        // keeps the element alive until then.
        auto tween = NumericEmitter::Of([element](int hundredths, int) { ApplyStep(element, hundredths * Scale); });
        tween->InputComplete.Add([weak = std::weak_ptr(self)] {
            if (auto s = weak.lock())
                s->OpacityChanged.Raise();
        });
        self->InternalSetOpacity = tween->ToDoubleInput(Scale);
        return self;
    }

    double Opacity() const override { return InternalOpacity; }

    void SetOpacity(double value) override
    {
        InternalOpacity = value;
        InternalSetOpacity(value, 0);
    }

    void SetOpacity(double value, std::function<void()> done) override
    {
        auto handle = std::make_shared<Event<>::Handle>();
        *handle = OpacityChanged.Add([handle, done = std::move(done)] {
            handle->Remove();
            if (done)
                done();
        });
        SetOpacity(value);
    }

    const std::shared_ptr<T> Element;
    double InternalOpacity = 0;
    std::function<void(double, double)> InternalSetOpacity;
    // Raised each time the fade arrives at the opacity asked for.
    Event<> OpacityChanged;

private:
    explicit AnimatedOpacity_1(std::shared_ptr<T> element) : Element(std::move(element)) {}
};
