#pragma once

#include "toolkit/DelayedMouseEvents.h"

#include <memory>

class DelayedMouseEventsExtensions {
public:
    static std::shared_ptr<DelayedMouseEvents> ToDelayedMouseEvents(const std::shared_ptr<Element>& target)
    {
        return DelayedMouseEvents::Create(target);
    }
};
