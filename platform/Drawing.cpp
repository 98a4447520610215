#include "platform/Drawing.h"

#include "platform/Stage.h"

namespace {
// Fills and text are drawn opaque in the colour's red, green and blue: the
// alpha is ignored, so translucency comes from opacity alone.
constexpr Color Opaque(Color c) { return c | 0xFF000000u; }

void Draw(const Element& e, DrawTarget& target, Point origin, double opacity, std::optional<Rect> clip)
{
    if (!e.IsVisible())
        return;
    opacity *= e.Opacity();
    if (opacity <= 0)
        return;
    Point at{origin.X + e.Left(), origin.Y + e.Top()};
    if (const auto& own = e.Clip()) {
        Rect onStage = own->Offset(at.X, at.Y);
        clip = clip ? clip->Intersect(onStage) : onStage;
    }
    if (clip && clip->Empty())
        return;
    Rect box{at.X, at.Y, e.Width(), e.Height()};

    if (auto* panel = dynamic_cast<const Panel*>(&e)) {
        if (const auto& bg = panel->Background())
            target.FillRect(box, Opaque(bg->Color), opacity, clip);
        for (const auto& child : panel->Children())
            Draw(*child, target, at, opacity, clip);
    } else if (auto* image = dynamic_cast<const Image*>(&e)) {
        if (!image->Source().empty() && box.Width > 0 && box.Height > 0)
            target.DrawPicture(image->Source(), box, opacity, clip);
    } else if (auto* rect = dynamic_cast<const Rectangle*>(&e)) {
        if (rect->DrawsSomething())
            target.FillRect(box, Opaque(rect->Fill()->Color), opacity, clip);
    } else if (auto* text = dynamic_cast<const TextBox*>(&e)) {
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
} // namespace

void DrawTree(const Element& root, DrawTarget& target) { Draw(root, target, {0, 0}, 1.0, std::nullopt); }

void DrawStage(const Stage& stage, DrawTarget& target) { DrawTree(stage, target); }
