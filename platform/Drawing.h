#pragma once

#include "platform/Element.h"

#include <optional>
#include <string>

class Stage;

struct TextRun {
    std::string Text; // may hold '\n' line breaks
    std::string FontFamily;
    int PixelSize = 10;
    Color Foreground = Colors::Black;
    TextAlignment Alignment = TextAlignment::Left;
};

// The three drawing operations a backend provides. Rectangles are in stage
// pixels; the clip, when given, is the accumulated clip in stage pixels.
class DrawTarget {
public:
    virtual ~DrawTarget() = default;
    virtual void FillRect(const Rect& r, Color color, double opacity, const std::optional<Rect>& clip) = 0;
    virtual void DrawPicture(const std::string& path, const Rect& r, double opacity,
                             const std::optional<Rect>& clip) = 0;
    virtual void DrawText(const TextRun& text, const Rect& box, double opacity, const std::optional<Rect>& clip) = 0;
};

// Walks the tree in drawing order: a panel's background, then its children in
// the order added; hidden subtrees and fully transparent ones are skipped.
void DrawTree(const Element& root, DrawTarget& target);
void DrawStage(const Stage& stage, DrawTarget& target);

// Which part of a stage's drawing to do: all of it; only the backdrop (the
// panel at the bottom of the drawing that StageFrame names, with the
// backgrounds of the panels it lies in); or everything above the backdrop.
enum class StageLayers { All, Backdrop, AboveBackdrop };

// The same drawing, for one block of stage pixels: only the elements whose
// drawn area meets the block are visited, so whole panels beside it are
// skipped. The operations carry the same rectangles, opacities and clips as
// in DrawStage; the target keeps what it draws inside the block itself. The
// white background is the target's to lay first.
void DrawStageArea(const Stage& stage, DrawTarget& target, const PixelRect& area, StageLayers layers = StageLayers::All,
                   const Panel* backdrop = nullptr);
