#pragma once

#include "platform/DamageList.h"
#include "platform/Element.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

enum class StageAlign { TopLeft, Center };

// What one frame draws, taken from the stage when the frame starts.
struct StageFrame {
    // The damaged blocks of stage pixels; each is drawn again whole.
    std::vector<PixelRect> Areas;
    // The backdrop, if the stage has one: the panel at the very bottom of the
    // drawing (reached through first children from the stage) holding many
    // elements, like a tiled felt. A backend keeps a picture of everything up
    // to and including it, the white background first, and starts each block
    // from that picture instead of drawing all of those elements again.
    const Panel* Backdrop = nullptr;
    // Where that picture is out of date: a block meeting one of these is drawn
    // from the start and the picture taken again there. Each lies inside one
    // of the Areas.
    std::vector<PixelRect> BackdropAreas;
};

enum class StageScaleMode { NoScale, ShowAll };

// The root of what is shown: it owns the stage size and its resize notice, the
// sandbox type, hit testing and pointer dispatch.
class Stage : public Panel {
public:
    static std::shared_ptr<Stage> Create(int width = 800, int height = 600, std::string sandboxType = "application");

    int StageWidth() const { return stageWidth_; }
    int StageHeight() const { return stageHeight_; }
    // The window (or page canvas) changed size: store it and raise Resize.
    void Resize(int width, int height);
    Event<> Resized;

    // How content sits in a window of another size; a new stage centres and
    // scales it. The backends draw only what the application sets on start,
    // content at the top-left corner and unscaled.
    StageAlign Align() const { return align_; }
    void SetAlign(StageAlign align) { align_ = align; }
    StageScaleMode ScaleMode() const { return scaleMode_; }
    void SetScaleMode(StageScaleMode mode) { scaleMode_ = mode; }

    const std::string& SandboxType() const { return sandboxType_; }
    void SetSandboxType(std::string type) { sandboxType_ = std::move(type); }

    // Topmost visible element with something drawn under the point, or null.
    std::shared_ptr<Element> HitTest(Point stagePoint) const;

    // Pointer input in stage coordinates.
    void PointerMove(Point p);
    void PointerDown(Point p);
    void PointerUp(Point p);
    void TouchDownAt(Point p);
    void TouchMoveAt(Point p);
    void TouchUpAt(Point p);
    // The primary touch point: its touch notices, and the pointer notices of a
    // press, moves and a release, unless the element it lands on takes touch
    // notices itself, so that one tap is never reported twice.
    void PrimaryTouchDown(Point p);
    void PrimaryTouchMove(Point p);
    void PrimaryTouchUp(Point p);
    Point PointerPosition() const { return pointer_; }

    // The cursor of the element under the pointer (or of its nearest ancestor
    // that has one); arrow by default.
    ::Cursor CurrentCursor() const;

    // The stage's own area, in stage pixels: what is drawn of it.
    Rect Area() const { return {0, 0, double(stageWidth_), double(stageHeight_)}; }
    // Every change to what is drawn damages the pixels it touches, where the
    // changed element was drawn and where it is drawn now; a change to
    // anything not drawn damages nothing.
    bool Dirty() const { return !damage_.Empty(); }
    const std::vector<PixelRect>& Damage() const { return damage_.Areas(); }
    // The backend lost what it drew (a new window surface): all is to be drawn again.
    void DamageAll();
    // Hands the damage over to the frame about to be drawn.
    StageFrame TakeFrame();
    // Says, each time it is called, whether anything was seen or heard since
    // the last call: the stage was damaged or a sound was asked for. What a
    // backend gives the event loop to find its quiet timers.
    std::function<bool()> WatchChanges() const;

    void CursorMayHaveChanged() { cursorDirty_ = true; }
    bool TakeCursorChange()
    {
        bool c = cursorDirty_;
        cursorDirty_ = false;
        return c;
    }

protected:
    Stage() { isStage_ = true; }
    double NaturalWidth() const override { return stageWidth_; }
    double NaturalHeight() const override { return stageHeight_; }

private:
    friend class Element;
    void AddDamage(const PixelRect& area, const Element& origin);
    // Whether a change to the element can change the backdrop's picture: the
    // backdrop, anything in it, or a panel it lies in.
    bool ReachesBackdrop(const Element& origin) const;
    std::shared_ptr<const Panel> FindBackdrop() const;

    static std::shared_ptr<Element> HitTestIn(const std::shared_ptr<Element>& e, Point local);
    static std::vector<std::shared_ptr<Element>> ChainOf(const std::shared_ptr<Element>& hit);
    void UpdateHover(Point p);
    // Raises a pointer or touch notice on the element hit and then on each of its ancestors.
    template <class Args>
    static void Bubble(const std::shared_ptr<Element>& hit, Event<const Args&> Element::*event, const Args& args);

    int stageWidth_ = 800;
    int stageHeight_ = 600;
    std::string sandboxType_ = "application";
    StageAlign align_ = StageAlign::Center;
    StageScaleMode scaleMode_ = StageScaleMode::ShowAll;
    Point pointer_{-1, -1};
    std::weak_ptr<Element> hovered_;
    bool primaryTouchTaken_ = false;
    DamageList damage_;
    DamageList backdropDamage_;
    std::uint64_t damageCount_ = 0;
    std::weak_ptr<const Panel> backdrop_;
    bool cursorDirty_ = true;
};
