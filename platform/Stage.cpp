#include "platform/Stage.h"

std::shared_ptr<Stage> Stage::Create(int width, int height, std::string sandboxType)
{
    auto stage = std::shared_ptr<Stage>(new Stage());
    stage->stageWidth_ = width;
    stage->stageHeight_ = height;
    stage->sandboxType_ = std::move(sandboxType);
    return stage;
}

void Stage::Resize(int width, int height)
{
    stageWidth_ = width;
    stageHeight_ = height;
    MarkDirty();
    Resized.Raise();
}

std::shared_ptr<Element> Stage::HitTestIn(const std::shared_ptr<Element>& e, Point local)
{
    if (!e->IsVisible())
        return nullptr;
    if (const auto& clip = e->Clip(); clip && !clip->Contains(local))
        return nullptr;
    if (auto panel = std::dynamic_pointer_cast<Panel>(e)) {
        const auto& children = panel->Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            const auto& child = *it;
            if (auto hit = HitTestIn(child, {local.X - child->Left(), local.Y - child->Top()}))
                return hit;
        }
    }
    return e->HitsSelf(local) ? e : nullptr;
}

std::shared_ptr<Element> Stage::HitTest(Point p) const
{
    auto self = std::const_pointer_cast<Element>(shared_from_this());
    auto hit = HitTestIn(self, {p.X - Left(), p.Y - Top()});
    return hit;
}

std::vector<std::shared_ptr<Element>> Stage::ChainOf(const std::shared_ptr<Element>& hit)
{
    std::vector<std::shared_ptr<Element>> chain;
    for (std::shared_ptr<Element> e = hit; e; e = e->Parent())
        chain.push_back(e);
    return chain;
}

template <class Args>
void Stage::Bubble(const std::shared_ptr<Element>& hit, Event<const Args&> Element::*event, const Args& args)
{
    // Take the chain first: a handler may detach an element while we walk.
    for (const auto& e : ChainOf(hit))
        ((*e).*event).Raise(args);
}

void Stage::UpdateHover(Point p)
{
    pointer_ = p;
    auto hit = HitTest(p);
    auto old = hovered_.lock();
    if (hit == old)
        return;
    hovered_ = hit;
    CursorMayHaveChanged();
    if (old)
        Bubble(old, &Element::MouseLeave, MouseEventArgs(p, old));
    if (hit)
        Bubble(hit, &Element::MouseEnter, MouseEventArgs(p, hit));
}

void Stage::PointerMove(Point p)
{
    UpdateHover(p);
    if (auto hit = hovered_.lock())
        Bubble(hit, &Element::MouseMove, MouseEventArgs(p, hit));
}

void Stage::PointerDown(Point p)
{
    UpdateHover(p);
    if (auto hit = hovered_.lock())
        Bubble(hit, &Element::MouseLeftButtonDown, MouseEventArgs(p, hit));
}

void Stage::PointerUp(Point p)
{
    UpdateHover(p);
    if (auto hit = hovered_.lock())
        Bubble(hit, &Element::MouseLeftButtonUp, MouseEventArgs(p, hit));
}

void Stage::TouchDownAt(Point p)
{
    if (auto hit = HitTest(p))
        Bubble(hit, &Element::TouchDown, TouchEventArgs(p));
}

void Stage::TouchMoveAt(Point p)
{
    if (auto hit = HitTest(p))
        Bubble(hit, &Element::TouchMove, TouchEventArgs(p));
}

void Stage::TouchUpAt(Point p)
{
    if (auto hit = HitTest(p))
        Bubble(hit, &Element::TouchUp, TouchEventArgs(p));
}

void Stage::PrimaryTouchDown(Point p)
{
    primaryTouchTaken_ = false;
    for (auto e = HitTest(p); e; e = e->Parent())
        if (e->TouchDown.HasHandlers())
            primaryTouchTaken_ = true;
    TouchDownAt(p);
    if (!primaryTouchTaken_) {
        PointerMove(p);
        PointerDown(p);
    }
}

void Stage::PrimaryTouchMove(Point p)
{
    TouchMoveAt(p);
    if (!primaryTouchTaken_)
        PointerMove(p);
}

void Stage::PrimaryTouchUp(Point p)
{
    TouchUpAt(p);
    if (!primaryTouchTaken_)
        PointerUp(p);
    primaryTouchTaken_ = false;
}

::Cursor Stage::CurrentCursor() const
{
    for (auto e = hovered_.lock(); e; e = e->Parent())
        if (auto c = e->Cursor())
            return *c;
    return ::Cursor::Arrow;
}
