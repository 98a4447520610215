/*
 * Records drawing calls instead of painting them, so a test can compare a frame as a list of
 * strings. The summary leaves out opacity and clip; a test that cares about those reads them from
 * Ops.
 */
#pragma once

#include "platform/Drawing.h"

#include <optional>
#include <sstream>
#include <string>
#include <vector>

// Keeps every drawing call in order, with a short text for each so that tests
// can compare a whole frame at once.
class RecordingDrawTarget : public DrawTarget {
public:
    struct Op {
        std::string Summary;
        Rect Box;
        Color Colour = 0;
        double Opacity = 1;
        std::optional<Rect> Clip;
        // Filled by DrawText only; the other calls leave it empty.
        TextRun Text;
    };

    void FillRect(const Rect& r, Color color, double opacity, const std::optional<Rect>& clip) override
    {
        std::ostringstream s;
        // Colours print as upper-case hex without padding: 0xFF112233 gives FF112233, but leading
        // zeros would be dropped.
        s << "fill " << Format(r) << ' ' << std::hex << std::uppercase << color;
        Ops.push_back({s.str(), r, color, opacity, clip, {}});
    }

    void DrawPicture(const std::string& path, const Rect& r, double opacity, const std::optional<Rect>& clip) override
    {
        Ops.push_back({"picture " + path + ' ' + Format(r), r, 0, opacity, clip, {}});
    }

    void DrawText(const TextRun& text, const Rect& box, double opacity, const std::optional<Rect>& clip) override
    {
        std::ostringstream s;
        s << "text " << Format(box) << " '" << text.Text << "' " << text.FontFamily << ' ' << text.PixelSize;
        Ops.push_back({s.str(), box, text.Foreground, opacity, clip, text});
    }

    std::vector<std::string> Summaries() const
    {
        std::vector<std::string> out;
        for (const auto& op : Ops)
            out.push_back(op.Summary);
        return out;
    }

    static std::string Format(const Rect& r)
    {
        std::ostringstream s;
        // A stream prints six significant digits by default, so 1234.567 becomes 1234.57. Box
        // keeps the exact values.
        s << r.X << ',' << r.Y << ',' << r.Width << ',' << r.Height;
        return s.str();
    }

    std::vector<Op> Ops;
};
