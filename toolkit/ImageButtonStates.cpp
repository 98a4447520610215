#include "toolkit/ImageButtonStates.h"

#include "common/BindWeak.h"

ImageButtonStates::ImageButtonStates(Look asDisabled, Look asEnabled, Look asHot, Look asPressed)
    : asDisabled_(std::move(asDisabled)), asEnabled_(std::move(asEnabled)), asHot_(std::move(asHot)),
      asPressed_(std::move(asPressed))
{}

std::shared_ptr<ImageButtonStates> ImageButtonStates::Create(const std::shared_ptr<Element>& overlay, Look asDisabled,
                                                             Look asEnabled, Look asHot, Look asPressed)
{
    auto states = std::shared_ptr<ImageButtonStates>(
        new ImageButtonStates(std::move(asDisabled), std::move(asEnabled), std::move(asHot), std::move(asPressed)));
    std::weak_ptr<ImageButtonStates> weak = states;

    overlay->MouseLeftButtonDown.Add([weak](const MouseEventArgs&) {
        auto s = weak.lock();
        if (!s || !s->InternalEnabled)
            return;
        s->isDown_ = true;
        s->asPressed_();
    });
    overlay->MouseLeftButtonUp.Add([weak](const MouseEventArgs&) {
        auto s = weak.lock();
        if (!s || !s->InternalEnabled)
            return;
        s->isDown_ = false;
        (s->isHot_ ? s->asHot_ : s->asEnabled_)();
    });
    overlay->MouseEnter.Add([weak](const MouseEventArgs&) {
        auto s = weak.lock();
        if (!s || !s->InternalEnabled)
            return;
        s->isHot_ = true;
        (s->isDown_ ? s->asPressed_ : s->asHot_)();
    });
    overlay->MouseLeave.Add([weak](const MouseEventArgs&) {
        auto s = weak.lock();
        if (!s || !s->InternalEnabled)
            return;
        // Leaving with the button held forgets the press: coming back shows hot.
        s->isHot_ = false;
        s->isDown_ = false;
        s->asEnabled_();
    });

    states->InternalEnabledChanged = BindWeak(weak, &ImageButtonStates::Reshow);
    states->SetEnabled(true);
    return states;
}

void ImageButtonStates::SetEnabled(bool value)
{
    InternalEnabled = value;
    InternalEnabledChanged();
}

void ImageButtonStates::Reshow()
{
    if (!InternalEnabled)
        asDisabled_();
    else
        (isHot_ ? asHot_ : asEnabled_)();
}
