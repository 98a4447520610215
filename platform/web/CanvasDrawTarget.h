#pragma once

#include "platform/Drawing.h"

#include <string>
#include <unordered_map>

// Draws on the page's canvas through its 2D context. Pictures are decoded by
// the browser once, at start, from the registered asset bytes.
class CanvasDrawTarget : public DrawTarget {
public:
    // Hands every registered picture to the browser to decode.
    void LoadPictures();
    // Clears the canvas to the stage's background.
    void BeginFrame(Color background);

    void FillRect(const Rect& r, Color color, double opacity, const std::optional<Rect>& clip) override;
    void DrawPicture(const std::string& path, const Rect& r, double opacity, const std::optional<Rect>& clip) override;
    void DrawText(const TextRun& text, const Rect& box, double opacity, const std::optional<Rect>& clip) override;

    // Measures text as DrawText lays it out.
    static std::pair<double, double> Measure(int pixelSize, const std::string& text);

private:
    std::unordered_map<std::string, int> pictureIds_;
};
