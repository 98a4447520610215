/*
 * Measures a text with the installed measurer, or else guesses from pixel size and characters
 * alone.
 */
#include "platform/TextMetrics.h"

#include <algorithm>

namespace {
TextMetrics::Measurer& Current()
{
    static TextMetrics::Measurer m;
    return m;
}

// Counts code points, not bytes, so that non-ASCII text is not overestimated.
std::pair<double, double> Estimate(int pixelSize, const std::string& text)
{
    double widest = 0, width = 0;
    int lines = 1;
    for (unsigned char c : text) {
        if (c == '\n') {
            widest = std::max(widest, width);
            width = 0;
            ++lines;
        } else if ((c & 0xC0) != 0x80) {
            width += pixelSize * 0.6;
        }
    }
    widest = std::max(widest, width);
    // At pixel size 20, a line of two letters above one of three gives 3 * 12 = 36 wide and 2 * 24
    // = 48 high.
    return {widest, lines * pixelSize * 1.2};
}
} // namespace

std::pair<double, double> TextMetrics::Measure(const std::string& family, int pixelSize, const std::string& text)
{
    if (Current())
        return Current()(family, pixelSize, text);
    return Estimate(pixelSize, text);
}

// An empty measurer brings the estimate back.
void TextMetrics::SetMeasurer(Measurer measurer) { Current() = std::move(measurer); }
