#pragma once

#include "platform/Event.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Panel;
class Stage;
class Element;
class Image;
class Rectangle;
class TextBox;

enum class Cursor { Arrow, Hand };

// A solid colour to fill with. Shared by reference, as the framework's brushes are.
struct SolidColorBrush {
    explicit SolidColorBrush(::Color color) : Color(color) {}
    ::Color Color;
};

// What a pointer notice carries: where the pointer is, and which element was hit.
class MouseEventArgs {
public:
    MouseEventArgs(Point stagePosition, std::shared_ptr<Element> source)
        : stagePosition_(stagePosition), source_(std::move(source))
    {}
    // The pointer's position in the given element's own coordinates; with no
    // element, in stage coordinates.
    Point GetPosition(const Element* relativeTo) const;
    Point GetPosition(const std::shared_ptr<Element>& relativeTo) const { return GetPosition(relativeTo.get()); }
    const std::shared_ptr<Element>& OriginalSource() const { return source_; }
    // Kept for callers that mark notices handled; it changes nothing.
    mutable bool Handled = false;

private:
    Point stagePosition_;
    std::shared_ptr<Element> source_;
};

class TouchEventArgs {
public:
    explicit TouchEventArgs(Point stagePosition) : stagePosition_(stagePosition) {}
    Point GetPosition(const Element* relativeTo) const;

private:
    Point stagePosition_;
};

class Element : public std::enable_shared_from_this<Element> {
public:
    virtual ~Element();
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    double Left() const { return left_; }
    double Top() const { return top_; }
    void SetLeft(double v);
    void SetTop(double v);
    // Both at once: the element leaves its old place and is drawn at the new
    // one, with no step through the place between.
    void SetPosition(double left, double top);

    // Each assignment raises SizeChanged once, after storing, even when the
    // value is the same.
    double Width() const;
    double Height() const;
    void SetWidth(double v);
    void SetHeight(double v);
    bool HasWidth() const { return width_.has_value(); }
    bool HasHeight() const { return height_.has_value(); }

    double Opacity() const { return opacity_; }
    void SetOpacity(double v);

    // 0 is visible; any other value hides. Reads as 0 or 1.
    int Visibility() const { return hidden_ ? 1 : 0; }
    void SetVisibility(int v);
    bool IsVisible() const { return !hidden_; }

    std::optional<::Cursor> Cursor() const { return cursor_; }
    void SetCursor(::Cursor c);

    // A clip rectangle in the element's own coordinates, moving with it.
    const std::optional<Rect>& Clip() const { return clip_; }
    void SetClip(std::optional<Rect> clip);

    std::shared_ptr<Panel> Parent() const { return parent_.lock(); }

    // Position of the element's origin in stage coordinates (positions add up
    // along the parents).
    Point PositionOnStage() const;
    // The stage this element is shown on, if any.
    Stage* FindStage() const;

    // Something drawn at this point (own coordinates), ignoring children.
    // A type that overrides it overrides SelfHitBounds too.
    virtual bool HitsSelf(Point local) const;
    // The element as a panel, or null: the walks of the whole tree that every
    // pointer move and frame make ask this of each element, and a cast
    // through the type information costs several times more.
    virtual const Panel* AsPanel() const { return nullptr; }
    // The same for the kinds of element the drawing tells apart.
    virtual const Image* AsImage() const { return nullptr; }
    virtual const Rectangle* AsRectangle() const { return nullptr; }
    virtual const TextBox* AsTextBox() const { return nullptr; }

    Event<> SizeChanged;
    Event<const MouseEventArgs&> MouseLeftButtonDown;
    Event<const MouseEventArgs&> MouseLeftButtonUp;
    Event<const MouseEventArgs&> MouseMove;
    Event<const MouseEventArgs&> MouseEnter;
    Event<const MouseEventArgs&> MouseLeave;
    Event<const TouchEventArgs&> TouchDown;
    Event<const TouchEventArgs&> TouchMove;
    Event<const TouchEventArgs&> TouchUp;
    // Raised when the element, or a panel holding it, is added to a tree that
    // is shown on a stage.
    Event<> AddedToStage;

    // The stage pixels the element and everything in it draw on as the scene
    // stands: empty when they draw nothing there (hidden, fully transparent,
    // clipped away, off the stage, or not on a stage at all).
    const PixelRect& DrawnArea() const { return placed_.all; }
    // Whether the element is drawn at all: on a stage, it and every panel
    // holding it visible and not fully transparent, and not clipped away.
    bool Drawn() const { return placed_.stage != nullptr; }

protected:
    Element() = default;
    // The element's own drawing changed (a colour, a picture, a text, a size):
    // the stage draws again where it was and where it is now.
    void Invalidate();
    // Its place in the drawing changed (position, clip, opacity, visibility,
    // parent): the same for everything in it.
    void Replace();
    // Whether it draws anything over its box (a background, a fill, a picture, a text box).
    virtual bool DrawsBox() const { return false; }
    virtual double NaturalWidth() const { return 0; }
    virtual double NaturalHeight() const { return 0; }
    virtual void OnSizeStored() {}
    // A panel places its children from its own place; gives what they cover.
    virtual PixelRect PlaceChildren() { return {}; }
    virtual PixelRect ChildrenArea() const { return {}; }
    virtual void UnplaceChildren() {}
    // A box (own coordinates) outside which HitsSelf is false.
    virtual Bounds SelfHitBounds() const { return {}; }
    // The element's box, a pixel wider all round: arithmetic in other orders
    // than the hit test's own cannot put a point it hits outside.
    Bounds SizeHitBounds() const;
    // Set by the stage on itself: the root every placement starts from.
    bool isStage_ = false;

private:
    friend class Panel;
    friend class Stage;

    // Where the element lies in the drawing, worked out as drawing does (from
    // the stage down, the same sums in the same order), kept up to date as the
    // tree changes so that a change knows which pixels it touches.
    struct Placement {
        Stage* stage = nullptr; // set while the element is drawn
        Point origin;
        std::optional<Rect> clip;
        double opacity = 0;
        PixelRect own; // what its own drawing covers
        PixelRect all; // with everything in it
    };
    void Place(const Element* parent);
    void Unplace();
    PixelRect OwnArea() const;
    // One part of the element (its own drawing, or a child) went from covering
    // before to covering now: its area and those of the panels above follow.
    void PartChanged(PixelRect before, PixelRect now);
    PixelRect Regrown(const PixelRect& before, const PixelRect& now) const;
    void Damage(const PixelRect& area) const;
    // Where the element or anything in it can take the pointer or is drawn
    // changed, or may have: its box and area, and those of the panels above,
    // are copied to its panel when a hit test or a drawing next needs them.
    void MarkBoundsStale();
    void RefreshBounds();

    double left_ = 0;
    double top_ = 0;
    std::optional<double> width_;
    std::optional<double> height_;
    double opacity_ = 1;
    bool hidden_ = false;
    std::optional<::Cursor> cursor_;
    std::optional<Rect> clip_;
    std::weak_ptr<Panel> parent_;
    // The same panel, for the walks up the tree that every change makes; the
    // panel clears it when it lets the element go or is destroyed.
    Panel* holder_ = nullptr;
    Placement placed_;
    // Own coordinates: outside it, the hit test finds neither the element
    // nor anything in it. Out of date while boundsStale_ is set.
    Bounds hitBounds_;
    bool boundsStale_ = true;
    // Its place among its panel's children, as the panel last numbered them.
    std::uint32_t slot_ = 0;
};

// An element that holds children, drawn in the order added, over an optional
// solid background.
class Panel : public Element {
public:
    static std::shared_ptr<Panel> Create() { return std::shared_ptr<Panel>(new Panel()); }

    const std::vector<std::shared_ptr<Element>>& Children() const { return children_; }
    // Adding an element takes it out of any panel it was in and puts it on top.
    void AddChild(const std::shared_ptr<Element>& child);
    void InsertChild(std::size_t index, const std::shared_ptr<Element>& child);
    // Removing an element this panel does not hold changes nothing.
    bool RemoveChild(const std::shared_ptr<Element>& child);
    bool Contains(const Element* child) const;

    const std::shared_ptr<SolidColorBrush>& Background() const { return background_; }
    void SetBackground(std::shared_ptr<SolidColorBrush> brush);

    // Clips to (0, 0, width, height) rounded down, now and at every size change.
    bool ClipToBounds() const { return clipToBounds_; }
    void SetClipToBounds(bool on);

    bool HitsSelf(Point local) const override;
    const Panel* AsPanel() const override { return this; }
    // Whether the hit test can find child i, or anything in it, at a point in
    // the panel's coordinates; false only where it cannot.
    bool ChildMayHit(std::size_t i, Point local) const { return childHitBounds_[i].Contains(local); }
    // Whether child i draws anything in a block of stage pixels: its
    // DrawnArea meets it.
    bool ChildDrawsIn(std::size_t i, const PixelRect& area) const { return childDrawnAreas_[i].Intersects(area); }
    // Brings what ChildMayHit and ChildDrawsIn read up to date.
    void RefreshChildBounds() const;

    ~Panel() override;

protected:
    Panel() = default;
    double NaturalWidth() const override { return 200; }
    double NaturalHeight() const override { return 200; }
    void OnSizeStored() override;
    bool DrawsBox() const override { return background_ != nullptr; }
    Bounds SelfHitBounds() const override { return background_ ? SizeHitBounds() : Bounds{}; }
    PixelRect PlaceChildren() override;
    PixelRect ChildrenArea() const override;
    void UnplaceChildren() override;

private:
    void ApplyBoundsClip();
    // Takes the child out of the list and out of the drawing.
    void Release(std::vector<std::shared_ptr<Element>>::iterator child);
    static void RaiseAddedToStage(const std::shared_ptr<Element>& e);
    std::vector<std::shared_ptr<Element>> children_;
    std::shared_ptr<SolidColorBrush> background_;
    bool clipToBounds_ = false;
    // Each child's hit box in the panel's coordinates and its DrawnArea, in
    // the children's order, kept side by side so that a hit test or the
    // drawing of a block passes over the children that play no part in it
    // without reading them.
    friend class Element;
    void ChildrenChanged();
    mutable std::vector<Bounds> childHitBounds_;
    mutable std::vector<PixelRect> childDrawnAreas_;
    // All of them together. It only grows as children change, and is worked
    // out afresh when the children do: a box too large costs a few visits,
    // where narrowing it would read every child each time one moves.
    mutable Bounds childrenHitBounds_;
    // The children whose boxes are out of date; all of them, with the list
    // cleared, after a change to which children the panel holds.
    mutable std::vector<std::uint32_t> staleSlots_;
    mutable bool childrenChanged_ = true;
};

// A panel that places its children by their left and top positions.
class Canvas : public Panel {
public:
    static std::shared_ptr<Canvas> Create() { return std::shared_ptr<Canvas>(new Canvas()); }

protected:
    Canvas() = default;
};

enum class Stretch { None, Fill, Uniform, UniformToFill };

// A picture from the asset registry, drawn from its top-left corner and
// stretched to the assigned width and height, each on its own.
class Image : public Element {
public:
    static std::shared_ptr<Image> Create() { return std::shared_ptr<Image>(new Image()); }
    // Throws when the path is not registered.
    static std::shared_ptr<Image> Create(const std::string& path);

    const std::string& Source() const { return source_; }
    void SetSource(const std::string& path);
    ::Stretch Stretch() const { return stretch_; }
    void SetStretch(::Stretch s);

    int PixelWidth() const { return pixelWidth_; }
    int PixelHeight() const { return pixelHeight_; }

    bool HitsSelf(Point local) const override;
    const Image* AsImage() const override { return this; }

protected:
    Image() = default;
    double NaturalWidth() const override { return pixelWidth_; }
    double NaturalHeight() const override { return pixelHeight_; }
    bool DrawsBox() const override { return !source_.empty() && Width() > 0 && Height() > 0; }
    Bounds SelfHitBounds() const override { return source_.empty() ? Bounds{} : SizeHitBounds(); }

private:
    std::string source_;
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    ::Stretch stretch_ = ::Stretch::Fill;
};

// A filled rectangle; it draws nothing until its width or height is at least 1.
class Rectangle : public Element {
public:
    static std::shared_ptr<Rectangle> Create() { return std::shared_ptr<Rectangle>(new Rectangle()); }

    const std::shared_ptr<SolidColorBrush>& Fill() const { return fill_; }
    void SetFill(std::shared_ptr<SolidColorBrush> brush);
    bool DrawsSomething() const;
    bool HitsSelf(Point local) const override;
    const Rectangle* AsRectangle() const override { return this; }

protected:
    Rectangle() = default;
    bool DrawsBox() const override { return DrawsSomething(); }
    Bounds SelfHitBounds() const override { return fill_ ? SizeHitBounds() : Bounds{}; }

private:
    std::shared_ptr<SolidColorBrush> fill_;
};

enum class TextAlignment { Left, Right, Center, Justify };

// One line of text. Defaults: "Verdana", editable, white background, a
// one-pixel mid-grey border, sized to the text until a size is assigned.
class TextBox : public Element {
public:
    static std::shared_ptr<TextBox> Create() { return std::shared_ptr<TextBox>(new TextBox()); }

    const std::string& Text() const { return text_; }
    void SetText(const std::string& text);
    const std::string& FontFamily() const { return fontFamily_; }
    void SetFontFamily(const std::string& family);
    double FontSize() const { return fontSize_; }
    void SetFontSize(double size);
    // The framework draws text one size below the value, rounded down.
    int DrawnFontSize() const { return FloorToInt(fontSize_) - 1; }
    Color Foreground() const { return foreground_; }
    void SetForeground(Color c);
    ::TextAlignment TextAlignment() const { return alignment_; }
    void SetTextAlignment(::TextAlignment a);
    bool IsReadOnly() const { return readOnly_; }
    void SetIsReadOnly(bool v) { readOnly_ = v; }
    // 0 (no border) or 1.
    int BorderThickness() const { return borderThickness_; }
    void SetBorderThickness(int t);
    bool TransparentBackground() const { return transparentBackground_; }
    void SetTransparentBackground(bool v);

    // The text as drawn: a "\r\n" pair counts as one line break.
    std::string DisplayText() const;

    bool HitsSelf(Point local) const override;
    const TextBox* AsTextBox() const override { return this; }

    static constexpr double DefaultFontSize = 11;

protected:
    TextBox() = default;
    double NaturalWidth() const override;
    double NaturalHeight() const override;
    bool DrawsBox() const override;
    // Sized to its text, a text box changes size with the measurer in use,
    // which nothing reports: it may take the pointer anywhere.
    Bounds SelfHitBounds() const override { return Bounds::Everywhere(); }

private:
    std::string text_;
    std::string fontFamily_ = "Verdana";
    double fontSize_ = DefaultFontSize;
    Color foreground_ = Colors::Black;
    ::TextAlignment alignment_ = ::TextAlignment::Left;
    bool readOnly_ = false;
    int borderThickness_ = 1;
    bool transparentBackground_ = false;
};
