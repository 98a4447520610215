#pragma once

#include "platform/Element.h"
#include "platform/Event.h"
#include "toolkit/Timings.h"

#include <functional>
#include <memory>

// Turns an element's pointer enter and leave notices into MouseEnter and
// MouseLeave events that fire only after a delay, and only if no notice of
// the opposite kind came in between. A panel hears a leave and an enter each
// time the pointer crosses from one child to another; the delay absorbs that
// flicker.
//
// Cancelling is by flag alone: a delay, once started, always runs to its end
// and then tests the flag of its kind. The target's notice handlers keep this
// object alive for as long as the target lives.
class DelayedMouseEvents : public std::enable_shared_from_this<DelayedMouseEvents> {
public:
    static std::shared_ptr<DelayedMouseEvents> Create(const std::shared_ptr<Element>& target);

    // The element watched; fixed for the life of the object.
    std::shared_ptr<Element> Target() const { return target_.lock(); }

    // Read when a notice arrives, so a change applies to later notices.
    int MouseEnterDelay = Timings::HoverDelayMs;
    int MouseLeaveDelay = Timings::HoverDelayMs;

    // Asked when a notice arrives; false refuses it. None accepts every notice.
    std::function<bool()> ValidateMouseEnter;
    std::function<bool()> ValidateMouseLeave;

    Event<> MouseEnter;
    Event<> MouseLeave;

private:
    explicit DelayedMouseEvents(const std::shared_ptr<Element>& target) : target_(target) {}
    void OnEnterNotice();
    void OnLeaveNotice();

    // Weak: the target's handlers hold this object, not the other way round.
    std::weak_ptr<Element> target_;
    bool mouseEnterEnabled_ = false;
    bool mouseLeaveEnabled_ = false;
    std::function<void()> mouseEnterDelayed_;
    std::function<void()> mouseLeaveDelayed_;
};
