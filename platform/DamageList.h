#pragma once

#include "platform/Geometry.h"

#include <vector>

// The parts of the stage to draw again, as blocks of stage pixels. Two blocks
// become one around both where that wastes fewer pixels than drawing one more
// block costs, so a card moved a little is drawn once, not twice over.
class DamageList {
public:
    void Add(const PixelRect& area);
    const std::vector<PixelRect>& Areas() const { return areas_; }
    bool Empty() const { return areas_.empty(); }
    bool Meets(const PixelRect& area) const;
    void Clear() { areas_.clear(); }
    std::vector<PixelRect> Take();

private:
    std::vector<PixelRect> areas_;
};
