/*
 * Opens fonts from bytes linked into the program and measures text with them. Get starts SDL_ttf
 * at the first positive size asked for and keeps its result per size in a static cache. Measure
 * goes through Get, and InstallMeasurer routes TextMetrics to Measure.
 */
#include "platform/sdl/SdlFonts.h"

#include "platform/TextMetrics.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <map>

extern const unsigned char marlowick_font_dejavu_sans[];
extern const std::size_t marlowick_font_dejavu_sans_size;

namespace {
// Fonts live as long as the program: texts are drawn until its very end.
struct OpenFonts {
    OpenFonts()
    {
        ready = TTF_WasInit() != 0 || TTF_Init() == 0;
        if (!ready)
            std::fprintf(stderr, "marlowick: cannot start the font renderer: %s\n", TTF_GetError());
    }
    ~OpenFonts()
    {
        // Fonts must be closed before TTF_Quit shuts the library they belong to; sizes that failed
        // to open are null here.
        for (auto& [size, font] : bySize)
            if (font)
                TTF_CloseFont(font);
        if (ready)
            TTF_Quit();
    }
    bool ready = false;
    std::map<int, TTF_Font*> bySize;
};
} // namespace

TTF_Font* SdlFonts::Get(int pixelSize)
{
    if (pixelSize <= 0)
        return nullptr;
    static OpenFonts open;
    if (!open.ready)
        return nullptr;
    auto& fonts = open.bySize;
    auto it = fonts.find(pixelSize);
    if (it != fonts.end())
        return it->second;
    SDL_RWops* bytes = SDL_RWFromConstMem(marlowick_font_dejavu_sans, int(marlowick_font_dejavu_sans_size));
    // The 1 hands the stream to SDL_ttf, which frees it even when opening fails.
    TTF_Font* font = TTF_OpenFontRW(bytes, 1, pixelSize);
    if (!font)
        std::fprintf(stderr, "marlowick: cannot open the font at %d pixels: %s\n", pixelSize, TTF_GetError());
    // A failure is stored as null too, so that size is neither retried nor reported again.
    fonts[pixelSize] = font;
    return font;
}

std::pair<double, double> SdlFonts::Measure(int pixelSize, const std::string& text)
{
    TTF_Font* font = Get(pixelSize);
    if (!font)
        return {0, 0};
    int widest = 0;
    int lines = 0;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        int w = 0, h = 0;
        // An empty line adds no width but still counts towards the height.
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0)
            widest = std::max(widest, w);
        ++lines;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    // "a\nb\n" counts as three lines: one font height plus two line skips. Empty text is one line
    // high.
    return {double(widest), double(TTF_FontHeight(font) + (lines - 1) * TTF_FontLineSkip(font))};
}

void SdlFonts::InstallMeasurer()
{
    TextMetrics::SetMeasurer(
        [](const std::string&, int pixelSize, const std::string& text) { return Measure(pixelSize, text); });
}
