#include "platform/sdl/SdlPixels.h"

#include <algorithm>
#include <cstring>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {
// x / 255 rounded down, for x up to 255 * 255, in each 16-bit lane of a word
// that holds two such numbers (red and blue, a byte apart from each other).
constexpr Uint32 DivideBy255(Uint32 lanes)
{
    return ((lanes + 0x00010001u + ((lanes >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

Uint32* Row(SDL_Surface* s, int x, int y)
{
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + std::ptrdiff_t(y) * s->pitch) + x;
}

const Uint32* Row(const SDL_Surface* s, int x, int y)
{
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + std::ptrdiff_t(y) * s->pitch) + x;
}

// Every pixel drawn is opaque: the top byte is the alpha of a surface that
// has one, and a window shows none of what lies under it.
constexpr Uint32 Opaque = 0xFF000000u;

#ifdef __SSE2__
// Four pixels at a time, each channel in a 16-bit lane: the same sums as
// below, so the same results.
__m128i Load(const Uint32* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

void Store(Uint32* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// x / 255 rounded down in each lane, for x up to 255 * 255.
__m128i DivideBy255(__m128i x)
{
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// Each pixel's alpha in all four lanes of its half of a register.
void SpreadAlpha(__m128i pixels, __m128i& low, __m128i& high)
{
    __m128i a = _mm_srli_epi32(pixels, 24);
    a = _mm_or_si128(a, _mm_slli_epi32(a, 16));
    low = _mm_unpacklo_epi32(a, a);
    high = _mm_unpackhi_epi32(a, a);
}
#endif

// Whole registers at a time: these rows are often the first touch of the
// window's pixels in a frame, and single stores wait on memory four times as
// often.
void FillOpaque(Uint32* d, int n, Uint32 colour)
{
    int i = 0;
#ifdef __SSE2__
    const __m128i four = _mm_set1_epi32(int(colour));
    for (; i + 4 <= n; i += 4)
        Store(d + i, four);
#endif
    for (; i < n; ++i)
        d[i] = colour;
}

// SDL's blend of a colour over a pixel: the colour weighed by alpha, plus the
// pixel by what is left, each rounded down on its own.
void FillBlended(Uint32* d, int n, Uint32 colour, unsigned alpha)
{
    const unsigned rest = 255 - alpha;
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128(), opaque = _mm_set1_epi32(int(Opaque));
    const __m128i restLanes = _mm_set1_epi16(short(rest));
    const __m128i add = DivideBy255(
        _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_set1_epi32(int(colour)), zero), _mm_set1_epi16(short(alpha))));
    for (; i + 4 <= n; i += 4) {
        const __m128i p = Load(d + i);
        const __m128i low = _mm_add_epi16(DivideBy255(_mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), restLanes)), add);
        const __m128i high = _mm_add_epi16(DivideBy255(_mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), restLanes)), add);
        Store(d + i, _mm_or_si128(_mm_packus_epi16(low, high), opaque));
    }
#endif
    const Uint32 addRb = DivideBy255((colour & 0x00FF00FFu) * alpha);
    const Uint32 addG = DivideBy255(((colour >> 8) & 0xFFu) * alpha);
    for (; i < n; ++i) {
        const Uint32 p = d[i];
        const Uint32 rb = DivideBy255((p & 0x00FF00FFu) * rest) + addRb;
        const Uint32 g = DivideBy255(((p >> 8) & 0xFFu) * rest) + addG;
        d[i] = Opaque | rb | (g << 8);
    }
}

// A picture's pixel over the surface's, by the picture's own alpha: SDL's
// blend when nothing fades the picture, its two terms rounded down by 256,
// and clear and opaque pixels left and copied as they are.
void Blend(Uint32* d, const Uint32* s, int n)
{
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255), opaque = _mm_set1_epi32(int(Opaque));
    for (; i + 4 <= n; i += 4) {
        const __m128i p = Load(s + i);
        const __m128i a = _mm_srli_epi32(p, 24);
        const __m128i copied = _mm_cmpeq_epi32(a, _mm_set1_epi32(255)), kept = _mm_cmpeq_epi32(a, zero);
        const int copiedBits = _mm_movemask_epi8(copied), keptBits = _mm_movemask_epi8(kept);
        if (keptBits == 0xFFFF)
            continue;
        if (copiedBits == 0xFFFF) {
            Store(d + i, p);
            continue;
        }
        const __m128i q = Load(d + i);
        __m128i aLow, aHigh;
        SpreadAlpha(p, aLow, aHigh);
        auto mix = [&](__m128i from, __m128i to, __m128i weight) {
            return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(from, weight), 8),
                                 _mm_srli_epi16(_mm_mullo_epi16(to, _mm_sub_epi16(full, weight)), 8));
        };
        const __m128i low = mix(_mm_unpacklo_epi8(p, zero), _mm_unpacklo_epi8(q, zero), aLow);
        const __m128i high = mix(_mm_unpackhi_epi8(p, zero), _mm_unpackhi_epi8(q, zero), aHigh);
        __m128i blended = _mm_or_si128(_mm_packus_epi16(low, high), opaque);
        blended = _mm_or_si128(_mm_andnot_si128(_mm_or_si128(copied, kept), blended),
                               _mm_or_si128(_mm_and_si128(copied, p), _mm_and_si128(kept, q)));
        Store(d + i, blended);
    }
#endif
    for (; i < n; ++i) {
        const Uint32 p = s[i];
        const Uint32 a = p >> 24;
        if (a == 0)
            continue;
        if (a == 255) {
            d[i] = p;
            continue;
        }
        const Uint32 q = d[i], rest = 255 - a;
        const Uint32 rb =
            ((((p & 0x00FF00FFu) * a) >> 8) & 0x00FF00FFu) + ((((q & 0x00FF00FFu) * rest) >> 8) & 0x00FF00FFu);
        const Uint32 g = ((((p & 0xFF00u) * a) >> 8) & 0xFF00u) + ((((q & 0xFF00u) * rest) >> 8) & 0xFF00u);
        d[i] = Opaque | rb | g;
    }
}

// The same for a picture laid on at an alpha below 255: SDL weighs the
// pixel's alpha by that one first and blends with divisions by 255.
void BlendFaded(Uint32* d, const Uint32* s, int n, unsigned alpha)
{
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255), opaque = _mm_set1_epi32(int(Opaque));
    const __m128i fade = _mm_set1_epi16(short(alpha));
    for (; i + 4 <= n; i += 4) {
        const __m128i p = Load(s + i);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(p, 24), zero)) == 0xFFFF)
            continue;
        const __m128i q = Load(d + i);
        __m128i aLow, aHigh;
        SpreadAlpha(p, aLow, aHigh);
        auto mix = [&](__m128i from, __m128i to, __m128i weight) {
            weight = DivideBy255(_mm_mullo_epi16(weight, fade));
            return _mm_add_epi16(DivideBy255(_mm_mullo_epi16(from, weight)),
                                 DivideBy255(_mm_mullo_epi16(to, _mm_sub_epi16(full, weight))));
        };
        const __m128i low = mix(_mm_unpacklo_epi8(p, zero), _mm_unpacklo_epi8(q, zero), aLow);
        const __m128i high = mix(_mm_unpackhi_epi8(p, zero), _mm_unpackhi_epi8(q, zero), aHigh);
        Store(d + i, _mm_or_si128(_mm_packus_epi16(low, high), opaque));
    }
#endif
    for (; i < n; ++i) {
        const Uint32 p = s[i];
        const Uint32 a = DivideBy255((p >> 24) * alpha);
        if (a == 0)
            continue;
        const Uint32 q = d[i], rest = 255 - a;
        const Uint32 rb = DivideBy255((p & 0x00FF00FFu) * a) + DivideBy255((q & 0x00FF00FFu) * rest);
        const Uint32 g = DivideBy255(((p >> 8) & 0xFFu) * a) + DivideBy255(((q >> 8) & 0xFFu) * rest);
        d[i] = Opaque | rb | (g << 8);
    }
}

// The same for an opaque picture, whose pixels all weigh just the alpha.
void FadeOpaque(Uint32* d, const Uint32* s, int n, unsigned alpha)
{
    const unsigned rest = 255 - alpha;
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128(), opaque = _mm_set1_epi32(int(Opaque));
    const __m128i weight = _mm_set1_epi16(short(alpha)), restLanes = _mm_set1_epi16(short(rest));
    auto mix = [&](__m128i from, __m128i to) {
        return _mm_add_epi16(DivideBy255(_mm_mullo_epi16(from, weight)), DivideBy255(_mm_mullo_epi16(to, restLanes)));
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i p = Load(s + i), q = Load(d + i);
        const __m128i low = mix(_mm_unpacklo_epi8(p, zero), _mm_unpacklo_epi8(q, zero));
        const __m128i high = mix(_mm_unpackhi_epi8(p, zero), _mm_unpackhi_epi8(q, zero));
        Store(d + i, _mm_or_si128(_mm_packus_epi16(low, high), opaque));
    }
#endif
    for (; i < n; ++i) {
        const Uint32 p = s[i], q = d[i];
        const Uint32 rb = DivideBy255((p & 0x00FF00FFu) * alpha) + DivideBy255((q & 0x00FF00FFu) * rest);
        const Uint32 g = DivideBy255(((p >> 8) & 0xFFu) * alpha) + DivideBy255(((q >> 8) & 0xFFu) * rest);
        d[i] = Opaque | rb | (g << 8);
    }
}

// One row of the picture onto one of the surface, n pixels.
void Lay(Uint32* d, const Uint32* s, int n, bool opaque, unsigned alpha)
{
    if (alpha < 255 && opaque)
        FadeOpaque(d, s, n, alpha);
    else if (alpha < 255)
        BlendFaded(d, s, n, alpha);
    else if (opaque)
        std::memcpy(d, s, std::size_t(n) * sizeof(Uint32));
    else
        Blend(d, s, n);
}

// Where SDL's stretch takes the i-th pixel of a row or column from: the
// middle of a step of source over destination in 16.16 fixed point.
struct Steps {
    Uint32 step, start;
    Steps(int source, int drawn) : step((Uint32(source) << 16) / Uint32(drawn)), start(step / 2) {}
    int operator[](int i) const { return int((start + Uint32(i) * step) >> 16); }
};
} // namespace

namespace SdlPixels {

bool Drawable(const SDL_Surface* s)
{
    const SDL_PixelFormat* f = s->format;
    return f->BytesPerPixel == 4 && f->Rmask == 0x00FF0000u && f->Gmask == 0x0000FF00u && f->Bmask == 0x000000FFu;
}

void Fill(SDL_Surface* to, const SDL_Rect& area, Uint8 red, Uint8 green, Uint8 blue, Uint8 alpha)
{
    if (alpha == 0 || area.w <= 0 || area.h <= 0)
        return;
    const Uint32 colour = Opaque | (Uint32(red) << 16) | (Uint32(green) << 8) | blue;
    for (int y = area.y; y < area.y + area.h; ++y) {
        Uint32* d = Row(to, area.x, y);
        if (alpha < 255)
            FillBlended(d, area.w, colour, alpha);
        else if (colour == 0xFFFFFFFFu)
            std::memset(d, 0xFF, std::size_t(area.w) * sizeof(Uint32));
        else
            FillOpaque(d, area.w, colour);
    }
}

void Copy(SDL_Surface* to, const SDL_Surface* picture, const Opacity& opacity, const SDL_Rect& dst,
          const SDL_Rect& area, Uint8 alpha)
{
    if (alpha == 0 || area.w <= 0 || area.h <= 0)
        return;
    const int left = area.x - dst.x, top = area.y - dst.y;
    if (dst.w == picture->w && dst.h == picture->h) {
        // The opaque middle of a card is copied, its rounded corners and
        // edges blended. Faded, the middle's pixels all weigh just the
        // fade, as an opaque picture's do.
        const SDL_Rect& core = opacity.Core;
        const int coreLeft = std::clamp(core.x - left, 0, area.w);
        const int coreRight = std::clamp(core.x + core.w - left, coreLeft, area.w);
        for (int y = 0; y < area.h; ++y) {
            Uint32* d = Row(to, area.x, area.y + y);
            const Uint32* s = Row(picture, left, top + y);
            const int row = top + y;
            if (opacity.All || row < core.y || row >= core.y + core.h) {
                Lay(d, s, area.w, opacity.All, alpha);
                continue;
            }
            Lay(d, s, coreLeft, false, alpha);
            Lay(d + coreLeft, s + coreLeft, coreRight - coreLeft, true, alpha);
            Lay(d + coreRight, s + coreRight, area.w - coreRight, false, alpha);
        }
        return;
    }
    // A stretched picture: each row gathered from its source row first.
    const Steps across(picture->w, dst.w), down(picture->h, dst.h);
    static thread_local std::vector<Uint32> gathered;
    gathered.resize(std::size_t(area.w));
    Uint32* g = gathered.data();
    const Uint32 first = across.start + Uint32(left) * across.step;
    int lastRow = -1;
    for (int y = 0; y < area.h; ++y) {
        const int row = down[top + y];
        if (row != lastRow) {
            const Uint32* s = Row(picture, 0, row);
            // Four steps at a time, each from its own start, so that no
            // load waits on the sum before it.
            const Uint32 step = across.step, four = 4 * step;
            Uint32 at0 = first, at1 = first + step, at2 = first + 2 * step, at3 = first + 3 * step;
            int x = 0;
            for (; x + 4 <= area.w; x += 4, at0 += four, at1 += four, at2 += four, at3 += four) {
                g[x] = s[at0 >> 16];
                g[x + 1] = s[at1 >> 16];
                g[x + 2] = s[at2 >> 16];
                g[x + 3] = s[at3 >> 16];
            }
            for (; x < area.w; ++x, at0 += step)
                g[x] = s[at0 >> 16];
            lastRow = row;
        }
        Lay(Row(to, area.x, area.y + y), g, area.w, opacity.All, alpha);
    }
}

} // namespace SdlPixels
