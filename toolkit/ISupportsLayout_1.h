#pragma once

#include <memory>

// An element seen through a zoom factor: positions and sizes given through
// the layout are multiplied by Zoom before they reach the element.
template <class T>
class ISupportsLayout_1 {
public:
    using ValueType = T;
    virtual ~ISupportsLayout_1() = default;
    virtual std::shared_ptr<T> Value() const = 0;
    virtual double Zoom() const = 0;
};
