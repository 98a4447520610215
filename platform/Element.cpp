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
    Point origin = element->PositionOnStage();
    return {stagePosition.X - origin.X, stagePosition.Y - origin.Y};
}
} // namespace

Point MouseEventArgs::GetPosition(const Element* relativeTo) const { return RelativeTo(stagePosition_, relativeTo); }

Point TouchEventArgs::GetPosition(const Element* relativeTo) const { return RelativeTo(stagePosition_, relativeTo); }

Element::~Element() = default;

void Element::SetLeft(double v)
{
    left_ = v;
    Invalidate();
}

void Element::SetTop(double v)
{
    top_ = v;
    Invalidate();
}

double Element::Width() const { return width_ ? *width_ : NaturalWidth(); }
double Element::Height() const { return height_ ? *height_ : NaturalHeight(); }

void Element::SetWidth(double v)
{
    width_ = v;
    OnSizeStored();
    Invalidate();
    SizeChanged.Raise();
}

void Element::SetHeight(double v)
{
    height_ = v;
    OnSizeStored();
    Invalidate();
    SizeChanged.Raise();
}

void Element::SetOpacity(double v)
{
    opacity_ = std::clamp(v, 0.0, 1.0);
    Invalidate();
}

void Element::SetVisibility(int v)
{
    bool hide = v != 0;
    if (hide == hidden_)
        return;
    // Invalidate while still visible so that hiding repaints, too.
    if (hide) {
        Invalidate();
        hidden_ = true;
    } else {
        hidden_ = false;
        Invalidate();
    }
}

void Element::SetCursor(::Cursor c)
{
    cursor_ = c;
    if (auto* stage = FindStage())
        stage->CursorMayHaveChanged();
}

void Element::SetClip(std::optional<Rect> clip)
{
    clip_ = clip;
    Invalidate();
}

Point Element::PositionOnStage() const
{
    Point p{left_, top_};
    for (auto parent = parent_.lock(); parent; parent = parent->parent_.lock()) {
        p.X += parent->left_;
        p.Y += parent->top_;
    }
    return p;
}

Stage* Element::FindStage() const
{
    const Element* e = this;
    while (auto parent = e->parent_.lock()) {
        // Keep walking through raw pointers: the parents are held by their own parents.
        e = parent.get();
    }
    return dynamic_cast<Stage*>(const_cast<Element*>(e));
}

void Element::Invalidate() const
{
    const Element* e = this;
    while (true) {
        if (e->hidden_)
            return;
        auto parent = e->parent_.lock();
        if (!parent)
            break;
        e = parent.get();
    }
    if (auto* stage = dynamic_cast<Stage*>(const_cast<Element*>(e)))
        stage->MarkDirty();
}

bool Element::HitsSelf(Point) const { return false; }

void Panel::AddChild(const std::shared_ptr<Element>& child) { InsertChild(children_.size(), child); }

void Panel::InsertChild(std::size_t index, const std::shared_ptr<Element>& child)
{
    if (!child)
        return;
    if (auto old = child->parent_.lock()) {
        auto& siblings = old->children_;
        auto it = std::find(siblings.begin(), siblings.end(), child);
        if (it != siblings.end()) {
            if (old.get() == this && static_cast<std::size_t>(it - siblings.begin()) < index)
                --index;
            siblings.erase(it);
        }
        old->Invalidate();
    }
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), child);
    child->parent_ = std::static_pointer_cast<Panel>(shared_from_this());
    child->Invalidate();
    if (auto* stage = FindStage()) {
        stage->CursorMayHaveChanged();
        RaiseAddedToStage(child);
    }
}

void Panel::RaiseAddedToStage(const std::shared_ptr<Element>& e)
{
    e->AddedToStage.Raise();
    if (auto panel = std::dynamic_pointer_cast<Panel>(e)) {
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
    child->Invalidate();
    children_.erase(it);
    child->parent_.reset();
    return true;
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
    auto asset = Assets::Find(path);
    if (!asset)
        throw std::runtime_error("Picture not registered: " + path);
    auto size = Assets::PictureSize(*asset);
    if (!size)
        throw std::runtime_error("Not a picture: " + path);
    source_ = path;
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

bool Rectangle::DrawsSomething() const
{
    return fill_ && (Width() >= 1 || Height() >= 1) && Width() > 0 && Height() > 0;
}

bool Rectangle::HitsSelf(Point local) const
{
    return DrawsSomething() && Rect{0, 0, Width(), Height()}.Contains(local);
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
        if (text_[i] == '\r' && i + 1 < text_.size() && text_[i + 1] == '\n') {
            out += '\n';
            ++i;
        } else {
            out += text_[i];
        }
    }
    return out;
}

// A text field takes the pointer over its whole box, background or not.
bool TextBox::HitsSelf(Point local) const { return Rect{0, 0, Width(), Height()}.Contains(local); }

double TextBox::NaturalWidth() const
{
    return TextMetrics::Measure(fontFamily_, DrawnFontSize(), DisplayText()).first + 4;
}

double TextBox::NaturalHeight() const
{
    return TextMetrics::Measure(fontFamily_, DrawnFontSize(), DisplayText()).second + 4;
}
