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
