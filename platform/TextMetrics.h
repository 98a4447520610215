#pragma once

#include <functional>
#include <string>
#include <utility>

// How big a text is drawn. The headless default estimates from the font size;
// a backend with real fonts installs its own measure.
class TextMetrics {
public:
    using Measurer =
        std::function<std::pair<double, double>(const std::string& family, int pixelSize, const std::string& text)>;
    static std::pair<double, double> Measure(const std::string& family, int pixelSize, const std::string& text);
    static void SetMeasurer(Measurer measurer);
};
