#pragma once

#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

// The embedded DejaVu Sans, opened once per pixel size. Every font family
// the application asks for is drawn in it.
class SdlFonts {
public:
    // Null when the size is not positive or the font cannot be opened.
    static TTF_Font* Get(int pixelSize);
    // Width of the widest line and height of all lines, in pixels.
    static std::pair<double, double> Measure(int pixelSize, const std::string& text);
    // Makes TextMetrics measure with the real font.
    static void InstallMeasurer();
};
