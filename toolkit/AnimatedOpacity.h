#pragma once

#include "platform/Element.h"

#include <functional>
#include <memory>

// An opacity that fades to each new value instead of jumping to it; the
// element is hidden while its opacity is 0.
class AnimatedOpacity {
public:
    virtual ~AnimatedOpacity() = default;

    // The value last asked for, also while the fade is still on its way.
    virtual double Opacity() const = 0;
    virtual void SetOpacity(double value) = 0;
    // done runs once, when the fade arrives at the value current by then.
    virtual void SetOpacity(double value, std::function<void()> done) = 0;

protected:
    // One step of a fade: shown above 0, hidden at 0, then the opacity.
    static void ApplyStep(const std::shared_ptr<Element>& element, double opacity);
};
