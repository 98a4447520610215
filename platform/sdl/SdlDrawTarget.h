#pragma once

#include "platform/Drawing.h"
#include "platform/sdl/SdlPixels.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

// Draws straight into a surface what the stage renderer walks of a frame
// (the surface's pixels as SdlPixels needs them). Pictures are decoded from
// the registered asset bytes when first drawn and kept once, as ARGB8888
// pixels that every element showing them shares; a stretched picture is
// drawn from those at its drawn size, without a copy. Rendered texts are
// kept while they are in use.
class SdlDrawTarget {
public:
    // Something ready to copy: a decoded picture or a rendered text.
    struct Texture {
        SDL_Surface* Pixels = nullptr;
        int Width = 0;
        int Height = 0;
        SdlPixels::Opacity Opacity;
        std::uint64_t LastUsed = 0;
        const unsigned char* Source = nullptr; // the asset bytes a picture came from
        std::uint64_t Generation = 0;          // of the registry when they were last found
        ~Texture();
    };

    explicit SdlDrawTarget(SDL_Surface* target);
    ~SdlDrawTarget();
    SdlDrawTarget(const SdlDrawTarget&) = delete;
    SdlDrawTarget& operator=(const SdlDrawTarget&) = delete;

    // Draw into this surface from now on, whose top-left pixel is this pixel
    // of the stage.
    void SetTarget(SDL_Surface* target, SDL_Point origin = {0, 0})
    {
        target_ = target;
        origin_ = origin;
    }

    // Null when the path is not registered or its bytes are not a picture.
    // The picture stays while the path names the same bytes.
    std::shared_ptr<Texture> Picture(const std::string& path);
    // Null for an empty text; it may go at the end of a frame it was not drawn in.
    Texture* Text(const TextRun& run);
    // Where a rendered text lies in its box.
    static SDL_Rect PlaceText(const Texture& text, const Rect& box, TextAlignment alignment);

    // The pixels a rectangle covers: its edges rounded down.
    static SDL_Rect Pixels(const Rect& r);
    static Uint8 Alpha(double opacity);
    // Both take stage pixels and draw only inside the clip, which lies inside
    // the target.
    void Fill(const SDL_Rect& r, Color color, Uint8 alpha, const SDL_Rect& clip);
    void Copy(const Texture& texture, const SDL_Rect& dst, Uint8 alpha, const SDL_Rect& clip);

    // Marks the end of a frame: texts not drawn lately are let go.
    void EndFrame();

private:
    SDL_Surface* target_;
    SDL_Point origin_{0, 0};
    std::uint64_t frame_ = 1;
    std::unordered_map<std::string, std::shared_ptr<Texture>> pictures_;
    std::unordered_map<std::string, std::unique_ptr<Texture>> texts_;
};
