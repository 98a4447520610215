#pragma once

#include "platform/Element.h"
#include "toolkit/ISupportsContainer.h"

#include <memory>
#include <string>

// Covers a rectangle with copies of one picture laid edge to edge: x columns
// by y rows of width by height tiles. The grid is fixed once made.
class TiledBackgroundImage : public ISupportsContainer {
public:
    TiledBackgroundImage(const std::string& src, int width, int height, int x, int y);

    std::shared_ptr<Canvas> Container() const override { return container_; }

private:
    std::shared_ptr<Canvas> container_;
};
