#include "toolkit/DelayedMouseEvents.h"

#include "toolkit/LumivexSharedExtensions.h"

std::shared_ptr<DelayedMouseEvents> DelayedMouseEvents::Create(const std::shared_ptr<Element>& target)
{
    auto events = std::shared_ptr<DelayedMouseEvents>(new DelayedMouseEvents(target));
    std::weak_ptr<DelayedMouseEvents> weak = events;

    events->mouseEnterDelayed_ = LumivexSharedExtensions::ToDelayed(
        [weak] {
            if (auto self = weak.lock(); self && self->mouseEnterEnabled_)
                self->MouseEnter.Raise();
        },
        [weak] {
            auto self = weak.lock();
            return self ? self->MouseEnterDelay : 0;
        });
    events->mouseLeaveDelayed_ = LumivexSharedExtensions::ToDelayed(
        [weak] {
            if (auto self = weak.lock(); self && self->mouseLeaveEnabled_)
                self->MouseLeave.Raise();
        },
        [weak] {
            auto self = weak.lock();
            return self ? self->MouseLeaveDelay : 0;
        });

    target->MouseEnter.Add([events](const MouseEventArgs&) { events->OnEnterNotice(); });
    target->MouseLeave.Add([events](const MouseEventArgs&) { events->OnLeaveNotice(); });
    return events;
}

void DelayedMouseEvents::OnEnterNotice()
{
    // Even a refused enter cancels a pending leave.
    mouseLeaveEnabled_ = false;
    if (ValidateMouseEnter && !ValidateMouseEnter())
        return;
    mouseEnterEnabled_ = true;
    mouseEnterDelayed_();
}

void DelayedMouseEvents::OnLeaveNotice()
{
    mouseEnterEnabled_ = false;
    if (ValidateMouseLeave && !ValidateMouseLeave())
        return;
    mouseLeaveEnabled_ = true;
    mouseLeaveDelayed_();
}
