#include "toolkit/AnimatedOpacity.h"

#include "toolkit/LumivexSharedExtensions.h"

void AnimatedOpacity::ApplyStep(const std::shared_ptr<Element>& element, double opacity)
{
    LumivexSharedExtensions::Show(element, opacity > 0);
    element->SetOpacity(opacity);
}
