#pragma once

#include "platform/Assets.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

// Surfaces to draw into and look at, and pictures made on the spot.
namespace Screenshots {

struct Rgb {
    int R, G, B;
    bool operator==(const Rgb&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Rgb& c)
{
    return os << "(" << c.R << ", " << c.G << ", " << c.B << ")";
}

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Pictures have an alpha channel; what the stage is drawn into, like a
// window, has none.
inline SurfacePtr MakeSurface(int w, int h, Uint32 format = SDL_PIXELFORMAT_ARGB8888)
{
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format), &SDL_FreeSurface);
}

inline SurfacePtr MakeTarget(int w, int h) { return MakeSurface(w, h, SDL_PIXELFORMAT_RGB888); }

inline Rgb PixelAt(SDL_Surface* s, int x, int y)
{
    Uint32 p = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4);
    Uint8 r, g, b;
    SDL_GetRGB(p, s->format, &r, &g, &b);
    return {r, g, b};
}

inline Uint8 AlphaAt(SDL_Surface* s, int x, int y)
{
    Uint32 p = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4);
    Uint8 r, g, b, a;
    SDL_GetRGBA(p, s->format, &r, &g, &b, &a);
    return a;
}

// How many pixels two surfaces of the same size and format differ in.
inline int DifferingPixels(SDL_Surface* a, SDL_Surface* b)
{
    int differing = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            differing += PixelAt(a, x, y) != PixelAt(b, x, y);
    return differing;
}

inline std::string Save(SDL_Surface* s, const std::string& name)
{
    std::filesystem::create_directories(MARLOWICK_SCREENSHOT_DIR);
    std::string path = std::string(MARLOWICK_SCREENSHOT_DIR) + "/" + name + ".png";
    IMG_SavePNG(s, path.c_str());
    return path;
}

// Registers a picture under a path; the bytes live until the test program ends.
inline void RegisterPng(const std::string& assetPath, SDL_Surface* s)
{
    static std::list<std::vector<unsigned char>> kept;
    std::string name = assetPath;
    std::replace(name.begin(), name.end(), '/', '-');
    name = name.substr(0, name.rfind('.'));
    // Test programs run side by side make the same pictures: each writes a
    // file of its own, reads it back and only then moves it into place
    // whole, so that none reads another's half-written one.
    std::string file = Save(s, "made-" + name + "." + std::to_string(getpid()));
    {
        std::ifstream in(file, std::ios::binary);
        kept.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::filesystem::rename(file, std::string(MARLOWICK_SCREENSHOT_DIR) + "/made-" + name + ".png");
    Assets::Register(assetPath, kept.back());
}

inline void FillRect(SDL_Surface* s, SDL_Rect r, Uint8 red, Uint8 green, Uint8 blue, Uint8 alpha = 255)
{
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, red, green, blue, alpha));
}

} // namespace Screenshots
