#pragma once

#include "platform/Drawing.h"
#include "platform/Stage.h"

#include <string>
#include <unordered_map>

// Draws on the page's canvas through its 2D context, one damaged area at a
// time, each under one clip. Pictures are decoded by the browser once, at
// start, from the registered asset bytes.
class CanvasDrawTarget : public DrawTarget {
public:
    // Where an area's drawing goes and what it starts from.
    enum class Layer { Screen = 0, Backdrop = 1, ScreenOverBackdrop = 2 };

    // Hands every registered picture to the browser to decode.
    void LoadPictures();
    // Draws a stage's damaged areas; the backdrop's picture is kept on a
    // canvas of its own and each area starts as a copy from it.
    void DrawFrame(const Stage& stage, const StageFrame& frame);

    void FillRect(const Rect& r, Color color, double opacity, const std::optional<Rect>& clip) override;
    void DrawPicture(const std::string& path, const Rect& r, double opacity, const std::optional<Rect>& clip) override;
    void DrawText(const TextRun& text, const Rect& box, double opacity, const std::optional<Rect>& clip) override;

    // Measures text as DrawText lays it out.
    static std::pair<double, double> Measure(int pixelSize, const std::string& text);

private:
    void BeginArea(const PixelRect& area, Layer layer);
    void EndArea();
    // The clip an operation must bring: none where the area's own clip cuts
    // the drawing as much; false when nothing of it is inside the area.
    bool NeedsClip(const Rect& drawn, const std::optional<Rect>& clip, bool& visible) const;

    std::unordered_map<std::string, int> pictureIds_;
    PixelRect area_;
};
