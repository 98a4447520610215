#pragma once

#include "toolkit/ISupportsLayout_1.h"

#include <memory>

// The element and the zoom factor it was made with.
template <class T>
class SupportsLayout final : public ISupportsLayout_1<T> {
public:
    SupportsLayout(std::shared_ptr<T> value, double zoom) : value_(std::move(value)), zoom_(zoom) {}
    std::shared_ptr<T> Value() const override { return value_; }
    double Zoom() const override { return zoom_; }

private:
    std::shared_ptr<T> value_;
    double zoom_;
};
