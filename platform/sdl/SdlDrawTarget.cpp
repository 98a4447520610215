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
// Stretched copies are not kept past that at all: a turning picture leaves one
// behind at every size it passed through, which would otherwise stay after it
// has stopped or gone, and a copy is cheap to make again.
constexpr std::size_t TextsKept = 128;
// Stretched copies larger than this are not kept but stretched at each draw.
constexpr long LargestScaled = 2048L * 2048L;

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
    if (Handle)
        SDL_DestroyTexture(Handle);
    if (Pixels)
        SDL_FreeSurface(Pixels);
}

SdlDrawTarget::SdlDrawTarget(SDL_Renderer* renderer) : renderer_(renderer)
{
    static bool imageReady = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    (void)imageReady;
}

SdlDrawTarget::~SdlDrawTarget() = default;

void SdlDrawTarget::SetRenderer(SDL_Renderer* renderer)
{
    if (renderer == renderer_)
        return;
    for (auto& [path, picture] : pictures_)
        if (picture->Handle) {
            SDL_DestroyTexture(picture->Handle);
            picture->Handle = nullptr;
        }
    texts_.clear();
    scaled_.clear();
    renderer_ = renderer;
}

SDL_Rect SdlDrawTarget::Pixels(const Rect& r)
{
    int x0 = FloorToInt(r.X), y0 = FloorToInt(r.Y);
    int x1 = FloorToInt(r.X + r.Width), y1 = FloorToInt(r.Y + r.Height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

Uint8 SdlDrawTarget::Alpha(double opacity) { return Uint8(std::clamp(std::lround(opacity * 255), 0L, 255L)); }

void SdlDrawTarget::Fill(const SDL_Rect& r, Color color, Uint8 alpha, const SDL_Rect& clip)
{
    if (alpha == 0 || clip.w <= 0 || clip.h <= 0)
        return;
    SDL_RenderSetClipRect(renderer_, &clip);
    SDL_SetRenderDrawBlendMode(renderer_, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, Uint8(Colors::Red(color)), Uint8(Colors::Green(color)),
                           Uint8(Colors::Blue(color)), alpha);
    SDL_RenderFillRect(renderer_, &r);
}

void SdlDrawTarget::Copy(Texture& texture, const SDL_Rect& dst, Uint8 alpha, const SDL_Rect& clip)
{
    if (alpha == 0 || clip.w <= 0 || clip.h <= 0 || dst.w <= 0 || dst.h <= 0)
        return;
    // A stretched picture is drawn from a copy made at its drawn size: SDL
    // would pick its pixels differently depending on the clip, and a part
    // drawn again later would then not match what is around it.
    Texture& source = dst.w == texture.Width && dst.h == texture.Height ? texture : Scaled(texture, dst.w, dst.h);
    if (!source.Handle && !MakeHandle(source))
        return;
    SDL_SetTextureAlphaMod(source.Handle, alpha);
    SDL_RenderSetClipRect(renderer_, &clip);
    // Opaque pixels at full opacity are copied, not blended: much cheaper,
    // for the felt that covers the whole table and the faces of the cards.
    const SDL_Rect& core = source.OpaqueCore;
    if (source.Opaque || alpha < 255 || core.w * core.h * 4 < source.Width * source.Height) {
        SDL_SetTextureBlendMode(source.Handle,
                                source.Opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderCopy(renderer_, source.Handle, nullptr, &dst);
        return;
    }
    const int w = source.Width, h = source.Height;
    const SDL_Rect edges[] = {
        {0, 0, w, core.y},
        {0, core.y + core.h, w, h - core.y - core.h},
        {0, core.y, core.x, core.h},
        {core.x + core.w, core.y, w - core.x - core.w, core.h},
    };
    auto piece = [&](const SDL_Rect& part) {
        SDL_Rect to{dst.x + part.x, dst.y + part.y, part.w, part.h};
        if (part.w > 0 && part.h > 0 && SDL_HasIntersection(&to, &clip))
            SDL_RenderCopy(renderer_, source.Handle, &part, &to);
    };
    SDL_SetTextureBlendMode(source.Handle, SDL_BLENDMODE_NONE);
    piece(core);
    SDL_SetTextureBlendMode(source.Handle, SDL_BLENDMODE_BLEND);
    for (const auto& edge : edges)
        piece(edge);
}

SDL_Surface* SdlDrawTarget::PixelsOf(const Texture& texture, bool& decoded)
{
    decoded = !texture.Pixels && texture.Source;
    if (!decoded)
        return texture.Pixels;
    return ToArgb(IMG_Load_RW(SDL_RWFromConstMem(texture.Source, int(texture.SourceSize)), 1));
}

bool SdlDrawTarget::MakeHandle(Texture& texture)
{
    bool decoded;
    SDL_Surface* pixels = PixelsOf(texture, decoded);
    if (pixels)
        texture.Handle = SDL_CreateTextureFromSurface(renderer_, pixels);
    if (decoded)
        SDL_FreeSurface(pixels);
    // The texture holds the pixels now, and a second copy of them is not
    // kept: a picture can be decoded again from its asset bytes, and texts
    // and stretched copies are made again for another renderer.
    if (texture.Handle && texture.Pixels) {
        SDL_FreeSurface(texture.Pixels);
        texture.Pixels = nullptr;
    }
    return texture.Handle != nullptr;
}

SdlDrawTarget::Texture& SdlDrawTarget::Scaled(Texture& texture, int width, int height)
{
    if (long(width) * height > LargestScaled)
        return texture;
    auto& entry = scaled_[{texture.Id, width, height}];
    if (!entry) {
        entry = std::make_unique<Texture>();
        entry->Id = texture.Id;
        entry->Width = width;
        entry->Height = height;
        entry->Opaque = texture.Opaque;
        bool decoded;
        SDL_Surface* pixels = PixelsOf(texture, decoded);
        if (pixels)
            entry->Pixels = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (entry->Pixels) {
            SDL_SetSurfaceBlendMode(pixels, SDL_BLENDMODE_NONE);
            SDL_BlitScaled(pixels, nullptr, entry->Pixels, nullptr);
            if (!entry->Opaque)
                entry->OpaqueCore = FindOpaqueCore(entry->Pixels);
        }
        // A picture drawn stretched keeps its decoded pixels: a turning
        // picture is stretched again at a new size nearly every frame, and
        // decoding it each time would cost far more than the copy.
        if (decoded)
            texture.Pixels = pixels;
    }
    entry->LastUsed = frame_;
    return entry->Pixels || entry->Handle ? *entry : texture;
}

SdlDrawTarget::Texture* SdlDrawTarget::Picture(const std::string& path)
{
    const Asset* asset = Assets::Find(path);
    if (!asset)
        return nullptr;
    auto it = pictures_.find(path);
    if (it != pictures_.end() && it->second->Source == asset->Bytes.data()) {
        it->second->LastUsed = frame_;
        return it->second->Width > 0 ? it->second.get() : nullptr;
    }
    auto texture = std::make_unique<Texture>();
    texture->Id = nextId_++;
    texture->Source = asset->Bytes.data();
    texture->SourceSize = asset->Bytes.size();
    texture->LastUsed = frame_;
    SDL_RWops* bytes = SDL_RWFromConstMem(asset->Bytes.data(), int(asset->Bytes.size()));
    texture->Pixels = ToArgb(IMG_Load_RW(bytes, 1));
    if (texture->Pixels) {
        texture->Width = texture->Pixels->w;
        texture->Height = texture->Pixels->h;
        texture->Opaque = AllOpaque(texture->Pixels);
        if (!texture->Opaque)
            texture->OpaqueCore = FindOpaqueCore(texture->Pixels);
    } else {
        std::fprintf(stderr, "marlowick: cannot decode the picture %s: %s\n", path.c_str(), IMG_GetError());
    }
    Texture* result = texture->Pixels ? texture.get() : nullptr;
    pictures_[path] = std::move(texture);
    return result;
}

SdlDrawTarget::Texture* SdlDrawTarget::Text(const TextRun& run)
{
    if (run.Text.empty())
        return nullptr;
    std::string key = run.Text;
    key += '\0';
    key += std::to_string(run.PixelSize) + ':' + std::to_string(run.Foreground & 0xFFFFFFu) + ':' +
           std::to_string(int(run.Alignment));
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        it->second->LastUsed = frame_;
        return it->second->Width > 0 ? it->second.get() : nullptr;
    }
    auto texture = std::make_unique<Texture>();
    texture->Id = nextId_++;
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
            s = TTF_RenderUTF8_Blended_Wrapped(font, run.Text.c_str(), fg, 0);
        }
        texture->Pixels = ToArgb(s);
    }
    if (texture->Pixels) {
        texture->Width = texture->Pixels->w;
        texture->Height = texture->Pixels->h;
    }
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
    auto stale = [this](const auto& entry) { return entry.second->LastUsed + 1 < frame_; };
    if (texts_.size() > TextsKept)
        std::erase_if(texts_, stale);
    std::erase_if(scaled_, stale);
    ++frame_;
}
