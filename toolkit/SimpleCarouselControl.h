#pragma once

#include "platform/Element.h"
#include "platform/Event.h"
#include "platform/Timer.h"
#include "toolkit/ISupportsContainer.h"
#include "toolkit/SimpleCarouselControl_Entry.h"
#include "toolkit/SimpleCarouselControl_EntryInfo.h"

#include <memory>
#include <string>
#include <vector>

// Pictures turning slowly on an ellipse: an entry low on the screen, in
// front, is drawn larger, more opaque and above the others. A caption across
// the middle names the entry under the pointer; that entry slows the whole
// carousel down and shows a selection highlight.
//
// The pictures and the caption are in Container. The pointer is taken by one
// invisible rectangle per entry in Overlay, which the owner attaches above
// Container at the same place. One 33 ms timer, started here and stopped by
// nothing but the owner, drives all the motion, shown or hidden.
class SimpleCarouselControl : public ISupportsContainer, public std::enable_shared_from_this<SimpleCarouselControl> {
public:
    static std::shared_ptr<SimpleCarouselControl> Create(int DefaultWidth, int DefaultHeight);
    ~SimpleCarouselControl() override;

    static constexpr const char* ShadowSource = "assets/Vantorix.Lumivex.Carousel/PreviewShadow.png";
    static constexpr const char* SelectionSource = "assets/Vantorix.Lumivex.Carousel/PreviewSelection.png";

    // Base sizes at depth factor 1; the shadow and the picture sit Inset in,
    // the selection reaches Inset beyond the picture on each side.
    static constexpr double EntryWidth = 175;
    static constexpr double EntryHeight = 108;
    static constexpr double ShadowWidth = 166;
    static constexpr double ShadowHeight = 90;
    static constexpr double SelectionWidth = 138;
    static constexpr double SelectionHeight = 108;
    static constexpr double PictureWidth = 120;
    static constexpr double PictureHeight = 90;
    static constexpr double Inset = 9;
    static constexpr int CaptionHeight = 32;
    // The ellipse keeps this much of the width clear across its ends.
    static constexpr int EllipseMargin = 160;

    // Radians per step at depth factor 1; an entry at the back turns at half.
    static constexpr double IdleSpeed = 0.01;
    static constexpr double HotSpeed = 0.004;

    std::shared_ptr<Canvas> Container() const override { return container_; }
    std::shared_ptr<Canvas> Overlay() const { return overlay_; }
    // The owner may restyle it; the carousel writes only its text.
    std::shared_ptr<TextBox> Caption() const { return caption_; }

    // Adds the entry for good and places it at once. Fails when its Source
    // is not a registered picture.
    void AddEntry(const std::shared_ptr<SimpleCarouselControl_EntryInfo>& info);

    // Visibility of the pictures, the caption and the hit layer; the timer
    // and the entries are left alone.
    void Show();
    void Hide();

    std::shared_ptr<::Timer> Timer;
    // The pointer left an entry.
    Event<> Idle;
    // The pointer entered an entry, with its description.
    Event<const std::shared_ptr<SimpleCarouselControl_EntryInfo>&> Hover;

private:
    SimpleCarouselControl(int width, int height);
    // Works out where the entry stands at its current angle and advances the
    // angle one step; Lay puts its pictures and hit target there.
    void Place(SimpleCarouselControl_Entry& entry);
    void Lay(SimpleCarouselControl_Entry& entry);
    void Step();
    void OnEnter(const std::shared_ptr<SimpleCarouselControl_Entry>& entry);
    void OnLeaveCaption(const std::shared_ptr<SimpleCarouselControl_Entry>& entry);
    void OnLeaveEntry(const std::shared_ptr<SimpleCarouselControl_Entry>& entry);
    static void Choose(const std::shared_ptr<SimpleCarouselControl_Entry>& entry);

    int defaultWidth_;
    int defaultHeight_;
    std::shared_ptr<Canvas> container_;
    std::shared_ptr<Canvas> contentContainer_;
    std::shared_ptr<TextBox> caption_;
    std::shared_ptr<Canvas> overlay_;
    std::vector<std::shared_ptr<SimpleCarouselControl_Entry>> entries_;
    // The entries from the top of the screen down, at the last step.
    std::vector<std::shared_ptr<SimpleCarouselControl_Entry>> order_;
    bool overlayReorderingEnabled_ = true;
    double speed_ = IdleSpeed;
    // False from Hide until the next Show.
    bool shown_ = true;
};
