#pragma once

#include "platform/Element.h"

#include <memory>

// A component that draws everything inside one root canvas of its own. The
// canvas is made in the constructor and never replaced, so its place in the
// tree, its position and its visibility are the component's.
class ISupportsContainer {
public:
    virtual ~ISupportsContainer() = default;
    virtual std::shared_ptr<Canvas> Container() const = 0;
};
