#include "Screenshots.h"

#include "platform/sdl/SdlPixels.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace Screenshots;

namespace {
constexpr int W = 300, H = 200;

Uint32& PixelOf(SDL_Surface* s, int x, int y)
{
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
}

// What SDL's software renderer draws, done the way the desktop drew before it
// drew by itself: fills opaque or blended, pictures as textures blended by
// their alpha (copied when opaque at full alpha), a stretched picture from a
// copy stretched to its drawn size. Both sides start from the same pixels.
class SoftwareRenderer {
public:
    explicit SoftwareRenderer(SDL_Surface* target) : target_(target) {}

    void Fill(const SDL_Rect& r, Uint8 red, Uint8 green, Uint8 blue, Uint8 alpha, const SDL_Rect& clip)
    {
        SDL_Renderer* renderer = Start(clip);
        SDL_SetRenderDrawBlendMode(renderer, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, red, green, blue, alpha);
        SDL_RenderFillRect(renderer, &r);
        End(renderer);
    }

    void Copy(SDL_Surface* picture, bool opaque, const SDL_Rect& dst, Uint8 alpha, const SDL_Rect& clip)
    {
        SurfacePtr stretched = MakeSurface(dst.w, dst.h);
        SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
        SDL_BlitScaled(picture, nullptr, stretched.get(), nullptr);
        SDL_Renderer* renderer = Start(clip);
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, stretched.get());
        SDL_SetTextureAlphaMod(texture, alpha);
        SDL_SetTextureBlendMode(texture, opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderCopy(renderer, texture, nullptr, &dst);
        SDL_DestroyTexture(texture);
        End(renderer);
    }

private:
    SDL_Renderer* Start(const SDL_Rect& clip)
    {
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target_);
        SDL_RenderSetClipRect(renderer, &clip);
        return renderer;
    }
    // The renderer leaves its clip on the surface, where blits would keep to it.
    void End(SDL_Renderer* renderer)
    {
        SDL_RenderFlush(renderer);
        SDL_DestroyRenderer(renderer);
        SDL_SetClipRect(target_, nullptr);
    }

    SDL_Surface* target_;
};

// How many pixels of two targets of one size differ in red, green or blue.
int Differing(SDL_Surface* a, SDL_Surface* b)
{
    int differing = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            differing += ((PixelOf(a, x, y) ^ PixelOf(b, x, y)) & 0xFFFFFFu) != 0;
    return differing;
}
} // namespace

// Every colour level at every alpha over every level already there: fills,
// pictures blended by their own alpha, and pictures faded as a whole.
TEST(SdlPixelsTest, BlendsEveryLevelAsSdlDoes)
{
    // Column x holds level x in red, 255 - x in green and x ^ 0x55 in blue;
    // row y holds alpha y.
    SurfacePtr picture = MakeSurface(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            PixelOf(picture.get(), x, y) = Uint32(y) << 24 | Uint32(x) << 16 | Uint32(255 - x) << 8 | Uint32(x ^ 0x55);
    const SDL_Rect all{0, 0, 256, 256};
    SurfacePtr ours = MakeTarget(256, 256), theirs = MakeTarget(256, 256);
    SoftwareRenderer sdl(theirs.get());
    // The same colours all opaque, as an opaque picture is drawn.
    SurfacePtr solid = MakeSurface(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            PixelOf(solid.get(), x, y) = PixelOf(picture.get(), x, y) | 0xFF000000u;
    for (int fade : {255, 200, 128, 1}) {
        for (int level = 0; level < 256; ++level) {
            SCOPED_TRACE(testing::Message() << "pictures at " << fade << " over level " << level);
            for (bool opaque : {false, true}) {
                for (SDL_Surface* s : {ours.get(), theirs.get()})
                    FillRect(s, all, Uint8(level), Uint8(255 - level), Uint8(level ^ 0xAA));
                SDL_Surface* drawn = opaque ? solid.get() : picture.get();
                SdlPixels::Copy(ours.get(), drawn, {opaque}, all, all, Uint8(fade));
                sdl.Copy(drawn, opaque, all, Uint8(fade), all);
                ASSERT_EQ(Differing(ours.get(), theirs.get()), 0) << (opaque ? "opaque" : "by its alpha");
            }
        }
    }
    // Row y is filled in colour level y, alpha a, over column x's levels.
    for (int alpha = 1; alpha < 256; ++alpha) {
        SCOPED_TRACE(testing::Message() << "fill at " << alpha);
        for (SDL_Surface* s : {ours.get(), theirs.get()})
            SDL_BlitSurface(picture.get(), nullptr, s, nullptr);
        for (int y = 0; y < 256; ++y) {
            const SDL_Rect row{0, y, 256, 1};
            SdlPixels::Fill(ours.get(), row, Uint8(y), Uint8(255 - y), Uint8(y ^ 0x33), Uint8(alpha));
            sdl.Fill(row, Uint8(y), Uint8(255 - y), Uint8(y ^ 0x33), Uint8(alpha), row);
        }
        ASSERT_EQ(Differing(ours.get(), theirs.get()), 0);
    }
}

// Random pictures, opaque, with an opaque middle or without, drawn at their
// size or stretched, faded or not, cut by random clips, one over another.
TEST(SdlPixelsTest, DrawsRandomPicturesAndFillsAsSdlDoes)
{
    std::mt19937 random(7);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    // Alphas are mostly clear or opaque, as in real pictures.
    auto anyAlpha = [&]() -> Uint32 {
        int kind = pick(0, 3);
        return kind == 0 ? 0 : kind == 1 ? 255 : Uint32(pick(0, 255));
    };
    auto anyFade = [&]() -> Uint8 { return pick(0, 2) == 0 ? Uint8(pick(1, 255)) : 255; };

    SurfacePtr ours = MakeTarget(W, H), theirs = MakeTarget(W, H);
    SoftwareRenderer sdl(theirs.get());
    for (SDL_Surface* s : {ours.get(), theirs.get()})
        FillRect(s, {0, 0, W, H}, 255, 255, 255);
    for (int step = 0; step < 600; ++step) {
        // Anywhere, reaching past every edge, and a clip inside the surface.
        const bool fill = pick(0, 3) == 0;
        const int w = pick(1, 80), h = pick(1, 80);
        SDL_Rect dst{pick(-60, W), pick(-60, H), pick(1, 140), pick(1, 140)};
        if (!fill && pick(0, 1) == 0)
            dst.w = w, dst.h = h;
        SDL_Rect surface{0, 0, W, H}, wanted{pick(-20, W), pick(-20, H), pick(0, W), pick(0, H)}, clip, area;
        if (!SDL_IntersectRect(&wanted, &surface, &clip) || !SDL_IntersectRect(&dst, &clip, &area))
            continue;
        const Uint8 fade = anyFade();
        SCOPED_TRACE(testing::Message() << "step " << step << ": " << dst.x << ", " << dst.y << " " << dst.w << " by "
                                        << dst.h << " at " << int(fade));
        if (fill) {
            Uint8 r = Uint8(pick(0, 255)), g = Uint8(pick(0, 255)), b = Uint8(pick(0, 255));
            SdlPixels::Fill(ours.get(), area, r, g, b, fade);
            sdl.Fill(dst, r, g, b, fade, clip);
        } else {
            SurfacePtr picture = MakeSurface(w, h);
            SdlPixels::Opacity opacity;
            opacity.All = pick(0, 2) == 0;
            if (!opacity.All && pick(0, 1) == 0) {
                int cw = pick(0, w), ch = pick(0, h);
                opacity.Core = {pick(0, w - cw), pick(0, h - ch), cw, ch};
            }
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    SDL_Point p{x, y};
                    Uint32 alpha = opacity.All || SDL_PointInRect(&p, &opacity.Core) ? 255 : anyAlpha();
                    PixelOf(picture.get(), x, y) = alpha << 24 | (Uint32(random()) & 0xFFFFFFu);
                }
            SdlPixels::Copy(ours.get(), picture.get(), opacity, dst, area, fade);
            sdl.Copy(picture.get(), opacity.All, dst, fade, clip);
        }
        ASSERT_EQ(Differing(ours.get(), theirs.get()), 0);
    }
}
