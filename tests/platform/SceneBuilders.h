#pragma once

#include "platform/Element.h"

#include <memory>
#include <string>

// Elements placed and sized in one call, for the scenes that drawing tests
// and benchmarks build.

inline std::shared_ptr<Rectangle> Box(Color color, double x, double y, double w, double h, double opacity = 1)
{
    auto r = Rectangle::Create();
    r->SetFill(std::make_shared<SolidColorBrush>(color));
    r->SetLeft(x);
    r->SetTop(y);
    r->SetWidth(w);
    r->SetHeight(h);
    r->SetOpacity(opacity);
    return r;
}

// Throws when the path is not registered, as Image::Create does.
inline std::shared_ptr<Image> Picture(const std::string& path, double x, double y, double w, double h)
{
    auto image = Image::Create(path);
    image->SetLeft(x);
    image->SetTop(y);
    image->SetWidth(w);
    image->SetHeight(h);
    return image;
}
