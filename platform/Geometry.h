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

// A box by its edges, Left to Right and Top to Bottom; the default one holds
// nothing.
struct Bounds {
    double Left = INFINITY;
    double Top = INFINITY;
    double Right = -INFINITY;
    double Bottom = -INFINITY;

    static Bounds Everywhere() { return {-INFINITY, -INFINITY, INFINITY, INFINITY}; }
    bool Contains(Point p) const { return p.X >= Left && p.Y >= Top && p.X < Right && p.Y < Bottom; }
    Bounds Offset(double dx, double dy) const { return {Left + dx, Top + dy, Right + dx, Bottom + dy}; }
    Bounds Union(const Bounds& o) const
    {
        return {std::min(Left, o.Left), std::min(Top, o.Top), std::max(Right, o.Right), std::max(Bottom, o.Bottom)};
    }
    Bounds Intersect(const Bounds& o) const
    {
        return {std::max(Left, o.Left), std::max(Top, o.Top), std::min(Right, o.Right), std::min(Bottom, o.Bottom)};
    }
};

// A block of whole pixels, by its edges: columns Left to Right - 1, rows Top to
// Bottom - 1. Every empty block is the same, the default one.
struct PixelRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool Empty() const { return Right <= Left || Bottom <= Top; }
    std::int64_t Area() const { return Empty() ? 0 : std::int64_t(Width()) * Height(); }
    bool Intersects(const PixelRect& o) const
    {
        return Left < o.Right && o.Left < Right && Top < o.Bottom && o.Top < Bottom && !Empty() && !o.Empty();
    }
    bool Contains(const PixelRect& o) const
    {
        return o.Empty() || (Left <= o.Left && Top <= o.Top && o.Right <= Right && o.Bottom <= Bottom);
    }
    // Inside without reaching any edge: taking o away cannot make a union smaller.
    bool StrictlyContains(const PixelRect& o) const
    {
        return Left < o.Left && Top < o.Top && o.Right < Right && o.Bottom < Bottom;
    }
    PixelRect Intersect(const PixelRect& o) const
    {
        PixelRect r{std::max(Left, o.Left), std::max(Top, o.Top), std::min(Right, o.Right), std::min(Bottom, o.Bottom)};
        return r.Empty() ? PixelRect{} : r;
    }
    // The smallest block holding both.
    PixelRect Union(const PixelRect& o) const
    {
        if (Empty())
            return o;
        if (o.Empty())
            return *this;
        return {std::min(Left, o.Left), std::min(Top, o.Top), std::max(Right, o.Right), std::max(Bottom, o.Bottom)};
    }
    // Every pixel the area between the edges covers, even in part.
    static PixelRect Around(double left, double top, double right, double bottom)
    {
        // Written so that NaN edges give the empty block.
        if (!(right > left && bottom > top))
            return {};
        auto edge = [](double v) { return static_cast<int>(std::clamp(v, -1e9, 1e9)); };
        return {edge(std::floor(left)), edge(std::floor(top)), edge(std::ceil(right)), edge(std::ceil(bottom))};
    }
    bool operator==(const PixelRect&) const = default;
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
