/*
 * Gathers the damage a frame has to draw again, and turns pointer and touch points into notices on
 * elements. Changes go into damage_, and those that can alter the backdrop's picture into
 * backdropDamage_ as well; TakeFrame settles which panel is the backdrop before it takes both
 * lists. Pointer input passes through UpdateHover, which hit tests and settles hovered_, and then
 * bubbles from that element up to the root. Touch input hit tests on its own and leaves the hover
 * alone.
 */
#include "platform/Stage.h"

#include "platform/Sound.h"

namespace {
// A panel at the bottom of the drawing with this many elements is worth
// keeping a picture of.
constexpr std::size_t BackdropSize = 16;
} // namespace

// The constructor is protected, so make_shared cannot reach it. The size must be stored before
// DamageAll, which builds its area from it.
std::shared_ptr<Stage> Stage::Create(int width, int height, std::string sandboxType)
{
    auto stage = std::shared_ptr<Stage>(new Stage());
    stage->stageWidth_ = width;
    stage->stageHeight_ = height;
    stage->sandboxType_ = std::move(sandboxType);
    stage->Replace();
    stage->DamageAll();
    return stage;
}

void Stage::Resize(int width, int height)
{
    stageWidth_ = width;
    stageHeight_ = height;
    // Every area is cut by the stage's edges, and the new part is white.
    Replace();
    DamageAll();
    // Raised last, so that a handler reading StageWidth and StageHeight gets the new size.
    Resized.Raise();
}

void Stage::DamageAll()
{
    PixelRect all = PixelRect::Around(0, 0, stageWidth_, stageHeight_);
    // Counts up and is not reset when a frame takes the damage, so WatchChanges also notices
    // changes that were already drawn.
    ++damageCount_;
    damage_.Clear();
    damage_.Add(all);
    backdropDamage_.Clear();
    backdropDamage_.Add(all);
}

void Stage::AddDamage(const PixelRect& area, const Element& origin)
{
    if (area.Empty())
        return;
    ++damageCount_;
    damage_.Add(area);
    if (ReachesBackdrop(origin))
        backdropDamage_.Add(area);
}

bool Stage::ReachesBackdrop(const Element& origin) const
{
    auto backdrop = backdrop_.lock();
    if (!backdrop)
        return false;
    for (const Element* e = &origin; e; e = e->holder_)
        if (e == backdrop.get())
            return true;
    // The walk above finds changes in or below the backdrop, this one changes to a panel around
    // it. A card lying beside the backdrop is met by neither, and its moves leave the picture
    // valid.
    for (const Element* e = backdrop->holder_; e; e = e->holder_)
        if (e == &origin)
            return true;
    return false;
}

// Goes down through first children until one holds at least BackdropSize children. In a stage
// whose first child is a table of 774 elements that is the table; a first child with three
// children is passed through to its own first child. The stage itself is not a candidate.
std::shared_ptr<const Panel> Stage::FindBackdrop() const
{
    const Panel* panel = this;
    while (!panel->Children().empty()) {
        const auto& child = panel->Children().front();
        const Panel* first = child->AsPanel();
        if (!first || !first->Drawn())
            return nullptr;
        if (first->Children().size() >= BackdropSize)
            return std::shared_ptr<const Panel>(child, first);
        panel = first;
    }
    return nullptr;
}

std::function<bool()> Stage::WatchChanges() const
{
    std::weak_ptr<const Stage> weak = std::static_pointer_cast<const Stage>(shared_from_this());
    // Each returned function keeps its own counts, so two watchers do not use up each other's
    // changes. Once the stage is gone, just sounds count.
    return [weak, damage = damageCount_, sound = Sound::Uses()]() mutable {
        auto stage = weak.lock();
        std::uint64_t nowDamage = stage ? stage->damageCount_ : damage, nowSound = Sound::Uses();
        bool changed = nowDamage != damage || nowSound != sound;
        damage = nowDamage;
        sound = nowSound;
        return changed;
    };
}

StageFrame Stage::TakeFrame()
{
    // A new backdrop, or none any more: its picture is taken whole.
    auto backdrop = FindBackdrop();
    if (backdrop != backdrop_.lock()) {
        backdrop_ = backdrop;
        DamageAll();
    }
    StageFrame frame{damage_.Take(), backdrop.get(), backdropDamage_.Take()};
    // DamageAll fills the backdrop's list even when there is no backdrop to redraw.
    if (!backdrop)
        frame.BackdropAreas.clear();
    return frame;
}

std::shared_ptr<Element> Stage::HitTestIn(const std::shared_ptr<Element>& e, Point local)
{
    if (!e->IsVisible())
        return nullptr;
    if (const auto& clip = e->Clip(); clip && !clip->Contains(local))
        return nullptr;
    // Every pointer move walks the tree: a plain pointer to the panel, as a
    // shared one would count each visit up and down, and the children whose
    // boxes lie away from the point are passed over without reading them.
    if (const auto* panel = e->AsPanel()) {
        panel->RefreshChildBounds();
        const auto& children = panel->Children();
        // Last child first, as later children lie on top. The point (130, 250) becomes (10, 50)
        // for a child at left 120, top 200. The panel itself is tried after all its children.
        for (std::size_t i = children.size(); i-- > 0;) {
            if (!panel->ChildMayHit(i, local))
                continue;
            const auto& child = children[i];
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
    // Sized once: a pointer move bubbles through a chain of five or more.
    std::size_t depth = 0;
    for (const Element* e = hit.get(); e; e = e->holder_)
        ++depth;
    chain.reserve(depth);
    for (std::shared_ptr<Element> e = hit; e; e = e->Parent())
        chain.push_back(e);
    return chain;
}

// An element detached by an earlier handler still gets its notice, as the chain holds shared
// pointers to all of them.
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
    // Stored before the notices, so that a handler asking for the cursor or sending input finds
    // the new element.
    hovered_ = hit;
    CursorMayHaveChanged();
    // Both notices bubble to the root: going from one card to its neighbour, their common table
    // gets a leave and then an enter.
    if (old)
        Bubble(old, &Element::MouseLeave, MouseEventArgs(p, old));
    if (hit)
        Bubble(hit, &Element::MouseEnter, MouseEventArgs(p, hit));
}

void Stage::PointerMove(Point p)
{
    UpdateHover(p);
    // Locked anew, because the enter and leave handlers may have changed the hover or let the
    // element go.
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
    // A release goes to whatever is under the point now, which need not be the element that was
    // pressed.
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
    // Decided before any notice is raised, since handlers may change the tree, and kept until the
    // release. A TouchDown handler on any ancestor is enough; one for TouchMove alone does not
    // count.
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
