#pragma once

#include "platform/Element.h"

#include <functional>
#include <memory>

// The look of a button as the pointer crosses it and presses on it. While the
// button is disabled the pointer is ignored and the flags keep what they last
// saw, so enabling it again shows the hot look if the pointer was over it then.
class ImageButtonStates : public std::enable_shared_from_this<ImageButtonStates> {
public:
    using Look = std::function<void()>;

    static std::shared_ptr<ImageButtonStates> Create(const std::shared_ptr<Element>& overlay, Look asDisabled,
                                                     Look asEnabled, Look asHot, Look asPressed);

    bool Enabled() const { return InternalEnabled; }
    // Every assignment re-shows the look, also of the value already held.
    void SetEnabled(bool value);

    bool InternalEnabled = false;
    std::function<void()> InternalEnabledChanged;

    bool IsHot() const { return isHot_; }
    bool IsDown() const { return isDown_; }

private:
    ImageButtonStates(Look asDisabled, Look asEnabled, Look asHot, Look asPressed);
    void Reshow();

    bool isHot_ = false;
    bool isDown_ = false;
    Look asDisabled_;
    Look asEnabled_;
    Look asHot_;
    Look asPressed_;
};
