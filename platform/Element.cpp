/*
 * Keeps a tree of drawn elements together with cached facts about where each one is drawn and can
 * be hit. Setters store the new value first, then call Invalidate when only the element's own
 * drawing changed, or Replace when its place and that of its whole subtree did. Both compare the
 * old placement, still held in placed_, with a fresh one, damage the affected stage pixels and
 * pass changed areas up through PartChanged. Hit boxes work the other way: changes only mark them
 * stale up the tree, and RefreshChildBounds recomputes them on demand.
 */
#include "platform/Element.h"

#include "platform/Assets.h"
#include "platform/Stage.h"
#include "platform/TextMetrics.h"

#include <algorithm>
#include <stdexcept>

namespace {
// A stage position in an element's own coordinates; with no element, unchanged.
Point RelativeTo(Point stagePosition, const Element* element)
{
    if (!element)
        return stagePosition;
    // Only offsets count. For an element at (5, 10) in a panel at (100, 20), the origin is (105,
    // 30), so stage point (120, 50) becomes (15, 20).
    Point origin = element->PositionOnStage();
    return {stagePosition.X - origin.X, stagePosition.Y - origin.Y};
}

// A rectangle of this size covers something.
bool Covers(double width, double height) { return (width >= 1 || height >= 1) && width > 0 && height > 0; }
} // namespace

Point MouseEventArgs::GetPosition(const Element* relativeTo) const { return RelativeTo(stagePosition_, relativeTo); }

Point TouchEventArgs::GetPosition(const Element* relativeTo) const { return RelativeTo(stagePosition_, relativeTo); }

Element::~Element() = default;

void Element::SetLeft(double v)
{
    if (v == left_)
        return;
    left_ = v;
    Replace();
}

void Element::SetTop(double v)
{
    if (v == top_)
        return;
    top_ = v;
    Replace();
}

void Element::SetPosition(double left, double top)
{
    if (left == left_ && top == top_)
        return;
    left_ = left;
    top_ = top;
    Replace();
}

double Element::Width() const { return width_ ? *width_ : NaturalWidth(); }
double Element::Height() const { return height_ ? *height_ : NaturalHeight(); }

void Element::SetWidth(double v)
{
    // This is the effective width, not width_. Assigning 200 to a panel without a width stores it
    // but redraws nothing, because its natural width is already 200.
    double before = Width();
    width_ = v;
    // Must follow the store, since a panel clipping to its bounds reads Width() here. It also runs
    // before SizeChanged, so handlers find the clip already matching.
    OnSizeStored();
    if (Width() != before)
        Invalidate();
    SizeChanged.Raise();
}

void Element::SetHeight(double v)
{
    double before = Height();
    height_ = v;
    OnSizeStored();
    if (Height() != before)
        Invalidate();
    SizeChanged.Raise();
}

void Element::SetOpacity(double v)
{
    v = std::clamp(v, 0.0, 1.0);
    if (v == opacity_)
        return;
    opacity_ = v;
    Replace();
}

void Element::SetVisibility(int v)
{
    bool hide = v != 0;
    if (hide == hidden_)
        return;
    hidden_ = hide;
    Replace();
}

void Element::SetCursor(::Cursor c)
{
    cursor_ = c;
    // FindStage ignores visibility, so the stage is told even when the element is hidden. No
    // pixels are damaged, as a cursor is not part of the placement.
    if (auto* stage = FindStage())
        stage->CursorMayHaveChanged();
}

void Element::SetClip(std::optional<Rect> clip)
{
    if (clip == clip_)
        return;
    clip_ = clip;
    Replace();
}

Point Element::PositionOnStage() const
{
    // Sums from the element upward, while Place sums from the stage down, so the last bits of the
    // two results can differ. Off a stage, the result is relative to whatever holds the topmost
    // ancestor.
    Point p{left_, top_};
    for (const Element* parent = holder_; parent; parent = parent->holder_) {
        p.X += parent->left_;
        p.Y += parent->top_;
    }
    return p;
}

Stage* Element::FindStage() const
{
    const Element* e = this;
    while (e->holder_)
        e = e->holder_;
    // The isStage_ flag is what makes the downcast valid: a detached tree ends at an ordinary
    // element and gives null.
    return e->isStage_ ? static_cast<Stage*>(const_cast<Element*>(e)) : nullptr;
}

bool Element::HitsSelf(Point) const { return false; }

Bounds Element::SizeHitBounds() const { return {-1, -1, Width() + 1, Height() + 1}; }

void Element::MarkBoundsStale()
{
    // A panel already out of date is listed with its own panel, and so on up.
    for (Element* e = this; e && !e->boundsStale_; e = e->holder_) {
        // The rule kept here is that a stale element has its holder stale too, or already listing
        // it, which is why the walk may stop at the first stale one.
        e->boundsStale_ = true;
        if (e->holder_)
            e->holder_->staleSlots_.push_back(e->slot_);
    }
}

void Element::RefreshBounds()
{
    if (!boundsStale_)
        return;
    boundsStale_ = false;
    // Nothing in a hidden element is hit: its children's boxes wait until it
    // is shown again, which marks it out of date.
    if (hidden_) {
        // The children's stale flags and the panel's staleSlots_ are left alone, so the pending
        // work is still there when the element is shown.
        hitBounds_ = {};
        return;
    }
    Bounds bounds = SelfHitBounds();
    if (const auto* panel = AsPanel()) {
        panel->RefreshChildBounds();
        bounds = bounds.Union(panel->childrenHitBounds_);
    }
    // The clip is in own coordinates, like the box so far, so it is applied before the panel
    // offsets the result. It gets the same one-pixel margin as SizeHitBounds.
    if (clip_)
        bounds =
            bounds.Intersect({clip_->X - 1, clip_->Y - 1, clip_->X + clip_->Width + 1, clip_->Y + clip_->Height + 1});
    hitBounds_ = bounds;
}

void Element::Place(const Element* parent)
{
    // The same steps, in the same order, as drawing takes from the stage down.
    Stage* stage = parent ? parent->placed_.stage : isStage_ ? static_cast<Stage*>(this) : nullptr;
    // Opacities multiply down the tree: 0.5 inside 0.5 is drawn at 0.25, and a zero anywhere takes
    // out the whole subtree.
    double opacity = (parent ? parent->placed_.opacity : 1.0) * opacity_;
    if (!stage || hidden_ || opacity <= 0) {
        Unplace();
        return;
    }
    Point base = parent ? parent->placed_.origin : Point{0, 0};
    Point at{base.X + left_, base.Y + top_};
    std::optional<Rect> clip = parent ? parent->placed_.clip : std::nullopt;
    if (clip_) {
        Rect onStage = clip_->Offset(at.X, at.Y);
        clip = clip ? clip->Intersect(onStage) : onStage;
    }
    // Only an empty or off-stage clip rules out the subtree. An unclipped element lying off the
    // stage stays placed, because its children may reach back onto it.
    if (clip && (clip->Empty() || clip->Intersect(stage->Area()).Empty())) {
        Unplace();
        return;
    }
    // These fields must be filled before the two areas: OwnArea reads the stage, origin and clip,
    // and PlaceChildren has each child start from this placement.
    placed_.stage = stage;
    placed_.origin = at;
    placed_.clip = clip;
    placed_.opacity = opacity;
    placed_.own = OwnArea();
    placed_.all = placed_.own.Union(PlaceChildren());
    MarkBoundsStale();
}

void Element::Unplace()
{
    // Nothing inside an element that is not drawn is drawn either.
    if (!placed_.stage)
        return;
    // Nothing is damaged here, and the old area is lost, so a caller that needs those pixels
    // redrawn damages them first.
    placed_ = {};
    MarkBoundsStale();
    UnplaceChildren();
}

PixelRect Element::OwnArea() const
{
    if (!DrawsBox())
        return {};
    // The box's far edges as the backends work them out (left plus width),
    // cut by the clip and the stage.
    double left = placed_.origin.X, top = placed_.origin.Y;
    // A box at 10.5 with width 20 ends at 30.5; a clip from 0 to 25 cuts it to 10.5 through 25
    // before PixelRect::Around is applied.
    double right = left + Width(), bottom = top + Height();
    if (const auto& clip = placed_.clip) {
        left = std::max(left, clip->X);
        top = std::max(top, clip->Y);
        right = std::min(right, clip->X + clip->Width);
        bottom = std::min(bottom, clip->Y + clip->Height);
    }
    Rect stage = placed_.stage->Area();
    return PixelRect::Around(std::max(left, stage.X), std::max(top, stage.Y), std::min(right, stage.X + stage.Width),
                             std::min(bottom, stage.Y + stage.Height));
}

void Element::Damage(const PixelRect& area) const
{
    if (placed_.stage)
        placed_.stage->AddDamage(area, *this);
}

void Element::Invalidate()
{
    MarkBoundsStale();
    if (!placed_.stage)
        return;
    PixelRect own = placed_.own;
    placed_.own = OwnArea();
    // Damaged even when the box is unchanged, since its contents may differ.
    Damage(own);
    // A turning carousel resizes its pictures by less than a pixel at most
    // steps: the same box is damaged once.
    if (placed_.own != own) {
        Damage(placed_.own);
        PartChanged(own, placed_.own);
    }
}

void Element::Replace()
{
    MarkBoundsStale();
    // Nothing to do where the element is not drawn and cannot start to be:
    // every change inside a hidden panel stops here.
    Stage* stage = placed_.stage;
    // Skipping loses nothing: Place works from the stored fields, so the change is picked up when
    // a panel above is next drawn.
    if (!stage && !(holder_ ? holder_->placed_.stage != nullptr : isStage_))
        return;
    // A copy, because Place overwrites placed_, and the old area is needed for both the damage and
    // the panels above.
    PixelRect all = placed_.all;
    Damage(all);
    Place(holder_);
    if (placed_.all != all)
        Damage(placed_.all);
    // Starts at the holder, as Place has already set this element's own total. Invalidate starts
    // at the element itself instead.
    if (holder_)
        holder_->PartChanged(all, placed_.all);
}

PixelRect Element::Regrown(const PixelRect& before, const PixelRect& now) const
{
    // A part strictly inside the total set none of its edges, so a union is enough. In a total
    // spanning 0 to 100, a part moving from 10–20 to 30–40 takes this path; one leaving 80–100 may
    // shrink the total, so everything is added up again.
    if (before.Empty() || placed_.all.StrictlyContains(before))
        return placed_.all.Union(now);
    return placed_.own.Union(ChildrenArea());
}

void Element::PartChanged(PixelRect before, PixelRect now)
{
    // Stops as soon as a panel's total comes out unchanged, since nothing above it can then
    // change.
    for (Element* panel = this; panel && panel->placed_.stage && before != now; panel = panel->holder_) {
        PixelRect old = panel->placed_.all;
        // Stored before the loop moves up, because the holder's ChildrenArea may copy this total.
        panel->placed_.all = panel->Regrown(before, now);
        panel->MarkBoundsStale();
        before = old;
        now = panel->placed_.all;
    }
}

Panel::~Panel()
{
    for (const auto& child : children_) {
        // Children can outlive the panel through other owners. The raw pointer is cleared before
        // Unplace so that marking bounds stale does not climb into the panel being destroyed.
        child->holder_ = nullptr;
        child->Unplace();
    }
}

void Panel::AddChild(const std::shared_ptr<Element>& child) { InsertChild(children_.size(), child); }

void Panel::InsertChild(std::size_t index, const std::shared_ptr<Element>& child)
{
    if (!child)
        return;
    if (auto old = child->parent_.lock()) {
        auto& siblings = old->children_;
        auto it = std::find(siblings.begin(), siblings.end(), child);
        if (old.get() == this && it != siblings.end()) {
            // Only the order changes: where the child is drawn, it is now drawn
            // above or below other things.
            if (static_cast<std::size_t>(it - siblings.begin()) < index)
                --index;
            // The index counts positions with the child still in the list, hence the step down.
            // With A, B, C, adding A again gives index 3, then 2, and the order B, C, A.
            siblings.erase(it);
            index = std::min(index, children_.size());
            children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), child);
            ChildrenChanged();
            // The child's placement is unchanged by a reorder, so its present area is all that
            // needs redrawing.
            child->Damage(child->placed_.all);
            if (auto* stage = FindStage()) {
                stage->CursorMayHaveChanged();
                RaiseAddedToStage(child);
            }
            return;
        }
        if (it != siblings.end())
            old->Release(it);
    }
    // An index past the end puts the child on top.
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), child);
    ChildrenChanged();
    // shared_from_this requires the panel to be owned by a shared_ptr, as Create arranges.
    child->parent_ = std::static_pointer_cast<Panel>(shared_from_this());
    child->holder_ = this;
    // Needs holder_ set, since Replace places the child from it. A child new to the stage has an
    // empty old area, so only its new one is damaged.
    child->Replace();
    if (auto* stage = FindStage()) {
        stage->CursorMayHaveChanged();
        RaiseAddedToStage(child);
    }
}

void Panel::RaiseAddedToStage(const std::shared_ptr<Element>& e)
{
    e->AddedToStage.Raise();
    if (const Panel* panel = e->AsPanel()) {
        // A copy of the list, so handlers may add or remove children during the walk, and those in
        // it stay alive.
        auto children = panel->children_;
        for (const auto& c : children)
            RaiseAddedToStage(c);
    }
}

bool Panel::RemoveChild(const std::shared_ptr<Element>& child)
{
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end())
        return false;
    Release(it);
    return true;
}

void Panel::Release(std::vector<std::shared_ptr<Element>>::iterator it)
{
    // Holds the child through the erase, as the list may be its last owner.
    auto child = *it;
    PixelRect area = child->placed_.all;
    // Damaged while still in the tree, so that the stage sees where it lay.
    child->Damage(area);
    children_.erase(it);
    ChildrenChanged();
    child->parent_.reset();
    child->holder_ = nullptr;
    child->Unplace();
    // An empty new area lets this panel and those above shrink if the child had set one of their
    // edges.
    PartChanged(area, {});
}

void Panel::ChildrenChanged()
{
    // Slot numbers no longer match the list, so the next refresh renumbers and reads every child.
    // The panel marks itself because a newly added child may already be stale, and marking from it
    // would go no further.
    childrenChanged_ = true;
    staleSlots_.clear();
    MarkBoundsStale();
}

void Panel::RefreshChildBounds() const
{
    auto refresh = [this](std::size_t slot) {
        Element& child = *children_[slot];
        child.RefreshBounds();
        // The child's box is in its own coordinates; adding its left and top puts it in the
        // panel's.
        childHitBounds_[slot] = child.hitBounds_.Offset(child.left_, child.top_);
        childDrawnAreas_[slot] = child.placed_.all;
        childrenHitBounds_ = childrenHitBounds_.Union(childHitBounds_[slot]);
    };
    if (childrenChanged_) {
        childrenHitBounds_ = {};
        childHitBounds_.resize(children_.size());
        childDrawnAreas_.resize(children_.size());
        for (std::size_t slot = 0; slot < children_.size(); ++slot) {
            children_[slot]->slot_ = std::uint32_t(slot);
            refresh(slot);
        }
        childrenChanged_ = false;
    } else {
        for (std::uint32_t slot : staleSlots_)
            if (slot < children_.size())
                refresh(slot);
    }
    staleSlots_.clear();
}

PixelRect Panel::PlaceChildren()
{
    PixelRect all;
    for (const auto& child : children_) {
        child->Place(this);
        all = all.Union(child->placed_.all);
    }
    return all;
}

PixelRect Panel::ChildrenArea() const
{
    // From the copies side by side: a child that changed is out of date, and
    // brought up to date here.
    RefreshChildBounds();
    PixelRect all;
    for (const PixelRect& area : childDrawnAreas_)
        all = all.Union(area);
    return all;
}

void Panel::UnplaceChildren()
{
    for (const auto& child : children_)
        child->Unplace();
}

bool Panel::Contains(const Element* child) const
{
    return std::any_of(children_.begin(), children_.end(), [child](const auto& c) { return c.get() == child; });
}

void Panel::SetBackground(std::shared_ptr<SolidColorBrush> brush)
{
    background_ = std::move(brush);
    Invalidate();
}

void Panel::SetClipToBounds(bool on)
{
    // Switching it off when it was already off keeps a clip set directly through SetClip.
    bool wasOn = clipToBounds_;
    clipToBounds_ = on;
    if (on)
        ApplyBoundsClip();
    else if (wasOn)
        SetClip(std::nullopt); // switching it off must not leave the panel clipped to an old size
}

void Panel::OnSizeStored()
{
    if (clipToBounds_)
        ApplyBoundsClip();
}

void Panel::ApplyBoundsClip()
{
    // A 100.7 by 50.2 panel clips to 100 by 50. Growing to 100.9 gives the same clip, and SetClip
    // then does nothing.
    SetClip(Rect{0, 0, static_cast<double>(FloorToInt(Width())), static_cast<double>(FloorToInt(Height()))});
}

bool Panel::HitsSelf(Point local) const { return background_ && Rect{0, 0, Width(), Height()}.Contains(local); }

std::shared_ptr<Image> Image::Create(const std::string& path)
{
    auto image = Create();
    image->SetSource(path);
    return image;
}

void Image::SetSource(const std::string& path)
{
    // Both checks come before any field is assigned, so a throw leaves the previous picture in
    // place.
    auto asset = Assets::Find(path);
    if (!asset)
        throw std::runtime_error("Picture not registered: " + path);
    auto size = Assets::PictureSize(*asset);
    if (!size)
        throw std::runtime_error("Not a picture: " + path);
    source_ = path;
    // Without an assigned size these are the element's size, so the box can change here without
    // SizeChanged being raised.
    pixelWidth_ = size->first;
    pixelHeight_ = size->second;
    Invalidate();
}

void Image::SetStretch(::Stretch s)
{
    stretch_ = s;
    Invalidate();
}

bool Image::HitsSelf(Point local) const { return !source_.empty() && Rect{0, 0, Width(), Height()}.Contains(local); }

void Rectangle::SetFill(std::shared_ptr<SolidColorBrush> brush)
{
    fill_ = std::move(brush);
    Invalidate();
}

// A 0.5 by 20 rectangle draws, as one side reaches 1; 0.5 by 0.5 and 0 by 20 do not.
bool Rectangle::DrawsSomething() const { return fill_ && Covers(Width(), Height()); }

bool Rectangle::HitsSelf(Point local) const
{
    // What DrawsSomething asks, with the size worked out once: every pointer
    // move asks this of each hit target under the walk.
    if (!fill_)
        return false;
    double width = Width(), height = Height();
    return Covers(width, height) && Rect{0, 0, width, height}.Contains(local);
}

void TextBox::SetText(const std::string& text)
{
    text_ = text;
    Invalidate();
}

void TextBox::SetFontFamily(const std::string& family)
{
    fontFamily_ = family;
    Invalidate();
}

void TextBox::SetFontSize(double size)
{
    fontSize_ = size;
    Invalidate();
}

void TextBox::SetForeground(Color c)
{
    foreground_ = c;
    Invalidate();
}

void TextBox::SetTextAlignment(::TextAlignment a)
{
    alignment_ = a;
    Invalidate();
}

void TextBox::SetBorderThickness(int t)
{
    // Any non-zero value, negative ones included, is stored as 1.
    borderThickness_ = t ? 1 : 0;
    Invalidate();
}

void TextBox::SetTransparentBackground(bool v)
{
    transparentBackground_ = v;
    Invalidate();
}

std::string TextBox::DisplayText() const
{
    std::string out;
    out.reserve(text_.size());
    for (std::size_t i = 0; i < text_.size(); ++i) {
        // A lone '\r' is kept: "a\r\nb" becomes "a\nb", while "a\rb" is unchanged.
        if (text_[i] == '\r' && i + 1 < text_.size() && text_[i + 1] == '\n') {
            out += '\n';
            ++i;
        } else {
            out += text_[i];
        }
    }
    return out;
}

bool TextBox::DrawsBox() const
{
    // A font size below 2 gives a drawn size of 0 or less, and the text then no longer counts as
    // drawing.
    return !transparentBackground_ || borderThickness_ > 0 || (!text_.empty() && DrawnFontSize() > 0);
}

// A text field takes the pointer over its whole box, background or not.
bool TextBox::HitsSelf(Point local) const { return Rect{0, 0, Width(), Height()}.Contains(local); }

double TextBox::NaturalWidth() const
{
    // Measures the text as drawn, so "\r\n" counts once. A measured width of 50 gives 54, and it
    // is measured again at each call.
    return TextMetrics::Measure(fontFamily_, DrawnFontSize(), DisplayText()).first + 4;
}

double TextBox::NaturalHeight() const
{
    return TextMetrics::Measure(fontFamily_, DrawnFontSize(), DisplayText()).second + 4;
}
