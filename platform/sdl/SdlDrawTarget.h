#pragma once

#include "platform/Drawing.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

// Draws onto an SDL renderer what the stage renderer recorded of a frame.
// Pictures are decoded from the registered asset bytes when first drawn and
// kept once, as the renderer's texture: the decoded copy it was made from is
// let go, and decoded again only to make a stretched copy or a texture for
// another renderer. Rendered texts are kept while they are in use, and
// stretched copies only while they are drawn.
class SdlDrawTarget {
public:
    // Something ready to copy: a decoded picture or a rendered text. The id
    // names its content, so that two frames can be compared without pixels.
    struct Texture {
        std::uint64_t Id = 0;
        SDL_Surface* Pixels = nullptr;
        SDL_Texture* Handle = nullptr;
        int Width = 0;
        int Height = 0;
        bool Opaque = false;
        // The largest block of opaque pixels, found around the middle; it is
        // copied rather than blended (a card is opaque but for its corners).
        SDL_Rect OpaqueCore{0, 0, 0, 0};
        std::uint64_t LastUsed = 0;
        const unsigned char* Source = nullptr; // the asset bytes a picture came from
        std::size_t SourceSize = 0;
        ~Texture();
    };

    explicit SdlDrawTarget(SDL_Renderer* renderer);
    ~SdlDrawTarget();
    SdlDrawTarget(const SdlDrawTarget&) = delete;
    SdlDrawTarget& operator=(const SdlDrawTarget&) = delete;

    SDL_Renderer* Renderer() const { return renderer_; }
    // Draw with another renderer from now on; the textures of the old one go.
    void SetRenderer(SDL_Renderer* renderer);

    // Null when the path is not registered or its bytes are not a picture.
    Texture* Picture(const std::string& path);
    // Null for an empty text.
    Texture* Text(const TextRun& run);
    // Where a rendered text lies in its box.
    static SDL_Rect PlaceText(const Texture& text, const Rect& box, TextAlignment alignment);

    // The pixels a rectangle covers: its edges rounded down.
    static SDL_Rect Pixels(const Rect& r);
    static Uint8 Alpha(double opacity);
    void Fill(const SDL_Rect& r, Color color, Uint8 alpha, const SDL_Rect& clip);
    void Copy(Texture& texture, const SDL_Rect& dst, Uint8 alpha, const SDL_Rect& clip);

    // Marks the end of a frame: texts not drawn lately are let go.
    void EndFrame();

private:
    Texture& Scaled(Texture& texture, int width, int height);
    // The texture's pixels, decoded again from its asset bytes when they were
    // let go; null when there are none. The caller frees what it decoded.
    static SDL_Surface* PixelsOf(const Texture& texture, bool& decoded);
    bool MakeHandle(Texture& texture);

    SDL_Renderer* renderer_;
    std::uint64_t nextId_ = 1;
    std::uint64_t frame_ = 1;
    std::unordered_map<std::string, std::unique_ptr<Texture>> pictures_;
    std::unordered_map<std::string, std::unique_ptr<Texture>> texts_;
    std::map<std::tuple<std::uint64_t, int, int>, std::unique_ptr<Texture>> scaled_;
};
