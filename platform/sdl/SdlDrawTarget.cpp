/*
 * Turns pictures and texts into ARGB8888 surfaces, keeps them, and draws them and plain fills into
 * the target surface. Pictures are kept by path and checked against the asset registry's
 * generation; texts are kept by all that shapes their rendering and aged by frame_, which EndFrame
 * moves on. Drawing calls take stage pixels, cut them by the clip and then shift them by origin_,
 * so the target may be a block from anywhere on the stage.
 */
#include "platform/sdl/SdlDrawTarget.h"

#include "platform/Assets.h"
#include "platform/sdl/SdlFonts.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {
// Texts drawn in neither of the last frames are kept only while few.
constexpr std::size_t TextsKept = 128;

// Reads alpha from the top byte of 32-bit pixels, so the surface must have come through ToArgb.
// Rows are stepped by pitch, which counts bytes and may exceed the row's width.
bool AllOpaque(SDL_Surface* s)
{
    SDL_LockSurface(s);
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) != 0xFF) {
                opaque = false;
                break;
            }
    }
    SDL_UnlockSurface(s);
    return opaque;
}

// The widest-by-tallest block of opaque pixels among the rows' opaque runs
// through the middle column.
SDL_Rect FindOpaqueCore(SDL_Surface* s)
{
    const int w = s->w, h = s->h, mid = w / 2;
    if (w == 0 || h == 0)
        return {0, 0, 0, 0};
    std::vector<int> left(h), right(h);
    SDL_LockSurface(s);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        auto opaque = [row](int x) { return (row[x] >> 24) == 0xFF; };
        // Runs exclude their right end. A row whose middle pixel is not opaque keeps l == r, an
        // empty run that ends any block reaching it.
        int l = mid, r = mid;
        if (opaque(mid)) {
            while (l > 0 && opaque(l - 1))
                --l;
            r = mid + 1;
            while (r < w && opaque(r))
                ++r;
        }
        left[y] = l;
        right[y] = r;
    }
    SDL_UnlockSurface(s);
    SDL_Rect best{0, 0, 0, 0};
    // Tries each first row and adds rows below, narrowing the block to the run they share. Runs 2
    // to 8, 1 to 9 and 3 to 7 give areas 6, 12 and 12 from the first row; a tie does not replace,
    // so the result is {2, 0, 6, 2}.
    for (int y0 = 0; y0 < h; ++y0) {
        int l = 0, r = w;
        for (int y1 = y0; y1 < h; ++y1) {
            l = std::max(l, left[y1]);
            r = std::min(r, right[y1]);
            if (r <= l)
                break;
            if ((r - l) * (y1 - y0 + 1) > best.w * best.h)
                best = {l, y0, r - l, y1 - y0 + 1};
        }
    }
    return best;
}

// Takes over the surface: it is freed even when the conversion fails and null comes back.
SDL_Surface* ToArgb(SDL_Surface* s)
{
    if (!s)
        return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return argb;
}
} // namespace

SdlDrawTarget::Texture::~Texture()
{
    if (Pixels)
        SDL_FreeSurface(Pixels);
}

SdlDrawTarget::SdlDrawTarget(SDL_Surface* target) : target_(target)
{
    static bool imageReady = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    (void)imageReady;
}

SdlDrawTarget::~SdlDrawTarget() = default;

SDL_Rect SdlDrawTarget::Pixels(const Rect& r)
{
    int x0 = FloorToInt(r.X), y0 = FloorToInt(r.Y);
    int x1 = FloorToInt(r.X + r.Width), y1 = FloorToInt(r.Y + r.Height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// 0.5 gives 128. The clamp comes before the narrowing, or 1.2 would wrap from 306 to 50.
Uint8 SdlDrawTarget::Alpha(double opacity) { return Uint8(std::clamp(std::lround(opacity * 255), 0L, 255L)); }

// The colour's own alpha is not used; the caller's alpha alone decides.
void SdlDrawTarget::Fill(const SDL_Rect& r, Color color, Uint8 alpha, const SDL_Rect& clip)
{
    SDL_Rect area;
    if (alpha == 0 || !SDL_IntersectRect(&r, &clip, &area))
        return;
    area.x -= origin_.x;
    area.y -= origin_.y;
    SdlPixels::Fill(target_, area, Uint8(Colors::Red(color)), Uint8(Colors::Green(color)), Uint8(Colors::Blue(color)),
                    alpha);
}

void SdlDrawTarget::Copy(const Texture& texture, const SDL_Rect& dst, Uint8 alpha, const SDL_Rect& clip)
{
    SDL_Rect area;
    if (alpha == 0 || !texture.Pixels || !SDL_IntersectRect(&dst, &clip, &area))
        return;
    // The whole destination goes along with the cut area, since the cut one no longer tells where
    // and how large the full picture lies.
    const SDL_Rect to{dst.x - origin_.x, dst.y - origin_.y, dst.w, dst.h};
    area.x -= origin_.x;
    area.y -= origin_.y;
    SdlPixels::Copy(target_, texture.Pixels, texture.Opacity, to, area, alpha);
}

std::shared_ptr<SdlDrawTarget::Texture> SdlDrawTarget::Picture(const std::string& path)
{
    // Every frame draws dozens of pictures: while nothing was registered
    // since, the picture kept for the path is the one it names.
    auto it = pictures_.find(path);
    if (it != pictures_.end() && it->second->Generation == Assets::Generation())
        return it->second->Pixels ? it->second : nullptr;
    const Asset* asset = Assets::Find(path);
    if (!asset)
        return nullptr;
    // Something was registered, but this path still names the same bytes: the decoded picture is
    // kept and marked current.
    if (it != pictures_.end() && it->second->Source == asset->Bytes.data()) {
        it->second->Generation = Assets::Generation();
        return it->second->Pixels ? it->second : nullptr;
    }
    auto texture = std::make_shared<Texture>();
    texture->Source = asset->Bytes.data();
    texture->Generation = Assets::Generation();
    SDL_RWops* bytes = SDL_RWFromConstMem(asset->Bytes.data(), int(asset->Bytes.size()));
    texture->Pixels = ToArgb(IMG_Load_RW(bytes, 1));
    if (texture->Pixels) {
        texture->Width = texture->Pixels->w;
        texture->Height = texture->Pixels->h;
        texture->Opacity.All = AllOpaque(texture->Pixels);
        if (!texture->Opacity.All)
            texture->Opacity.Core = FindOpaqueCore(texture->Pixels);
    } else {
        std::fprintf(stderr, "marlowick: cannot decode the picture %s: %s\n", path.c_str(), IMG_GetError());
    }
    // A failed decode is kept too, without pixels, so that a bad picture is not decoded and
    // reported again on every frame.
    pictures_[path] = texture;
    return texture->Pixels ? texture : nullptr;
}

SdlDrawTarget::Texture* SdlDrawTarget::Text(const TextRun& run)
{
    if (run.Text.empty())
        return nullptr;
    std::string key = run.Text;
    // The zero byte parts the text from the numbers: without it "a1" at size 2 and "a" at size 12
    // would start their keys alike. The colour goes in without its alpha, as texts are rendered
    // opaque.
    key += '\0';
    key += std::to_string(run.PixelSize) + ':' + std::to_string(run.Foreground & 0xFFFFFFu) + ':' +
           std::to_string(int(run.Alignment));
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        it->second->LastUsed = frame_;
        return it->second->Width > 0 ? it->second.get() : nullptr;
    }
    auto texture = std::make_unique<Texture>();
    texture->LastUsed = frame_;
    if (TTF_Font* font = SdlFonts::Get(run.PixelSize)) {
        SDL_Color fg{Uint8(Colors::Red(run.Foreground)), Uint8(Colors::Green(run.Foreground)),
                     Uint8(Colors::Blue(run.Foreground)), 255};
        SDL_Surface* s;
        if (run.Text.find('\n') == std::string::npos) {
            s = TTF_RenderUTF8_Blended(font, run.Text.c_str(), fg);
        } else {
            TTF_SetFontWrappedAlign(font, run.Alignment == TextAlignment::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                          : run.Alignment == TextAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                                  : TTF_WRAPPED_ALIGN_LEFT);
            // A wrap width of 0 breaks lines at the newlines alone.
            s = TTF_RenderUTF8_Blended_Wrapped(font, run.Text.c_str(), fg, 0);
        }
        texture->Pixels = ToArgb(s);
    }
    if (texture->Pixels) {
        texture->Width = texture->Pixels->w;
        texture->Height = texture->Pixels->h;
    }
    // Stays valid after the move below, which hands over the pointer and leaves the texture where
    // it is. A failed rendering is stored as well, with width 0.
    Texture* result = texture->Pixels ? texture.get() : nullptr;
    texts_[std::move(key)] = std::move(texture);
    return result;
}

SDL_Rect SdlDrawTarget::PlaceText(const Texture& text, const Rect& box, TextAlignment alignment)
{
    // Text boxes keep two pixels free on every side of their text.
    constexpr double Inset = 2;
    double x = box.X + Inset;
    if (alignment == TextAlignment::Right)
        x = box.X + box.Width - Inset - text.Width;
    else if (alignment == TextAlignment::Center)
        x = box.X + (box.Width - text.Width) / 2;
    return {FloorToInt(x), FloorToInt(box.Y + Inset), text.Width, text.Height};
}

void SdlDrawTarget::EndFrame()
{
    // At the end of frame 10 a text last drawn in frame 9 stays and one from frame 8 may go. Texts
    // in use can exceed TextsKept.
    auto stale = [this](const auto& entry) { return entry.second->LastUsed + 1 < frame_; };
    if (texts_.size() > TextsKept)
        std::erase_if(texts_, stale);
    ++frame_;
}
