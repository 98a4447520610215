#include "platform/Drawing.h"

#include "platform/Stage.h"

namespace {
// Fills and text are drawn opaque in the colour's red, green and blue: the
// alpha is ignored, so translucency comes from opacity alone.
constexpr Color Opaque(Color c) { return c | 0xFF000000u; }

void DrawOwn(const Element& e, DrawTarget& target, const Rect& box, double opacity, const std::optional<Rect>& clip)
{
    if (auto* panel = e.AsPanel()) {
        if (const auto& bg = panel->Background())
            target.FillRect(box, Opaque(bg->Color), opacity, clip);
    } else if (auto* image = e.AsImage()) {
        if (!image->Source().empty() && box.Width > 0 && box.Height > 0)
            target.DrawPicture(image->Source(), box, opacity, clip);
    } else if (auto* rect = e.AsRectangle()) {
        if (rect->DrawsSomething())
            target.FillRect(box, Opaque(rect->Fill()->Color), opacity, clip);
    } else if (auto* text = e.AsTextBox()) {
        if (!text->TransparentBackground())
            target.FillRect(box, Colors::White, opacity, clip);
        if (text->BorderThickness() > 0) {
            target.FillRect({box.X, box.Y, box.Width, 1}, Colors::MidGrey, opacity, clip);
            target.FillRect({box.X, box.Y + box.Height - 1, box.Width, 1}, Colors::MidGrey, opacity, clip);
            target.FillRect({box.X, box.Y, 1, box.Height}, Colors::MidGrey, opacity, clip);
            target.FillRect({box.X + box.Width - 1, box.Y, 1, box.Height}, Colors::MidGrey, opacity, clip);
        }
        if (!text->Text().empty() && text->DrawnFontSize() > 0) {
            TextRun run{text->DisplayText(), text->FontFamily(), text->DrawnFontSize(), Opaque(text->Foreground()),
                        text->TextAlignment()};
            // Text is kept inside its box.
            Rect inner = clip ? clip->Intersect(box) : box;
            target.DrawText(run, box, opacity, inner);
        }
    }
}

// One walk of the tree. With an area, only what meets it is visited; with a
// backdrop, the walk follows the first children down to it and draws either
// what lies up to it or what lies above it.
struct Walk {
    DrawTarget& target;
    const PixelRect* area = nullptr;
    const Panel* backdrop = nullptr;

    // part: what of e to draw; Backdrop and AboveBackdrop only along the way
    // down to the backdrop.
    void Draw(const Element& e, Point origin, double opacity, std::optional<Rect> clip, StageLayers part)
    {
        if (!e.IsVisible())
            return;
        opacity *= e.Opacity();
        if (opacity <= 0)
            return;
        if (area && !e.DrawnArea().Intersects(*area))
            return;
        Point at{origin.X + e.Left(), origin.Y + e.Top()};
        if (const auto& own = e.Clip()) {
            Rect onStage = own->Offset(at.X, at.Y);
            clip = clip ? clip->Intersect(onStage) : onStage;
        }
        if (clip && clip->Empty())
            return;
        if (part != StageLayers::AboveBackdrop)
            DrawOwn(e, target, {at.X, at.Y, e.Width(), e.Height()}, opacity, clip);
        auto* panel = e.AsPanel();
        if (!panel)
            return;
        const auto& children = panel->Children();
        if (area)
            panel->RefreshChildBounds();
        for (std::size_t i = 0; i < children.size(); ++i) {
            StageLayers childPart = StageLayers::All;
            if (part != StageLayers::All && i == 0)
                childPart = children[0].get() == backdrop ? StageLayers::All : part;
            if (part == StageLayers::Backdrop && i > 0)
                return;
            if (part == StageLayers::AboveBackdrop && i == 0 && children[0].get() == backdrop)
                continue;
            // What the child's own test would find, without reading the child.
            if (area && !panel->ChildDrawsIn(i, *area))
                continue;
            Draw(*children[i], at, opacity, clip, childPart);
        }
    }
};
} // namespace

void DrawTree(const Element& root, DrawTarget& target)
{
    Walk{target}.Draw(root, {0, 0}, 1.0, std::nullopt, StageLayers::All);
}

void DrawStage(const Stage& stage, DrawTarget& target) { DrawTree(stage, target); }

void DrawStageArea(const Stage& stage, DrawTarget& target, const PixelRect& area, StageLayers layers,
                   const Panel* backdrop)
{
    if (!backdrop)
        layers = StageLayers::All;
    Walk{target, &area, backdrop}.Draw(stage, {0, 0}, 1.0, std::nullopt, layers);
}
