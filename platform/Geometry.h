#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

struct Point {
    double X = 0;
    double Y = 0;
    bool operator==(const Point&) const = default;
};

struct Rect {
    double X = 0;
    double Y = 0;
    double Width = 0;
    double Height = 0;

    bool Contains(Point p) const { return p.X >= X && p.Y >= Y && p.X < X + Width && p.Y < Y + Height; }
    bool Empty() const { return Width <= 0 || Height <= 0; }
    Rect Offset(double dx, double dy) const { return {X + dx, Y + dy, Width, Height}; }
    Rect Intersect(const Rect& o) const
    {
        double x0 = std::max(X, o.X), y0 = std::max(Y, o.Y);
        double x1 = std::min(X + Width, o.X + o.Width), y1 = std::min(Y + Height, o.Y + o.Height);
        return {x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0)};
    }
    bool operator==(const Rect&) const = default;
};

// 32-bit alpha, red, green, blue. Fills ignore the alpha: translucency comes
// from opacity alone.
using Color = std::uint32_t;

namespace Colors {
constexpr Color Black = 0xFF000000u;
constexpr Color White = 0xFFFFFFFFu;
constexpr Color MidGrey = 0xFF808080u;
constexpr int Red(Color c) { return (c >> 16) & 0xFF; }
constexpr int Green(Color c) { return (c >> 8) & 0xFF; }
constexpr int Blue(Color c) { return c & 0xFF; }
constexpr int Alpha(Color c) { return (c >> 24) & 0xFF; }
constexpr Color FromArgb(int a, int r, int g, int b)
{
    return (Color(a & 0xFF) << 24) | (Color(r & 0xFF) << 16) | (Color(g & 0xFF) << 8) | Color(b & 0xFF);
}
} // namespace Colors

// Reals become integers by rounding towards negative infinity, then keeping
// the low 32 bits as a signed integer: floor(v) modulo 2^32, worked out
// exactly for every finite value. NaN and the infinities have no low bits and
// give 0.
inline std::int32_t FloorToInt(double v)
{
    if (!std::isfinite(v))
        return 0;
    // Both steps are exact in double precision: fmod of whole numbers loses
    // nothing, and the result lies in (-2^32, 2^32).
    double low = std::fmod(std::floor(v), 4294967296.0);
    if (low < 0)
        low += 4294967296.0;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(low));
}
