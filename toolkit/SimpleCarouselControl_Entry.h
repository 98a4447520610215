#pragma once

#include "platform/Element.h"
#include "toolkit/SimpleCarouselControl_EntryInfo.h"

#include <functional>
#include <memory>

// The carousel's record of one entry.
struct SimpleCarouselControl_Entry {
    // Depth factor of the last placement, 0.5 at the back to 1 in front.
    double o = 1;
    // Y of the entry's centre at the last placement: the stacking key.
    double cy = 0;
    // The angle of the last placement.
    double placedAt = 0;
    // The entry canvas with the shadow, the selection and the picture.
    std::shared_ptr<Canvas> pc;
    std::shared_ptr<Image> shadow;
    std::shared_ptr<Image> ps;
    std::shared_ptr<Image> picture;
    // The invisible hit target over the picture, in the carousel's hit layer.
    std::shared_ptr<Rectangle> Overlay;
    // Places the entry at its current angle and advances the angle one step.
    std::function<void()> Tick;
    std::shared_ptr<SimpleCarouselControl_EntryInfo> Info;
    bool IsHot = false;
};
