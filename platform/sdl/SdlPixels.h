#pragma once

#include <SDL.h>

// Fills and copies straight into a surface of 32-bit pixels with red, green
// and blue in the low three bytes, one byte each (a window's usual surface),
// from pictures in ARGB8888. Each gives exactly the pixels SDL's software
// renderer gives for the same operation, rounding and all, so that a frame
// looks the same whichever of the two drew it; but without the renderer's
// queue, texture copies and generic blending.
namespace SdlPixels {

// Whether the surface's pixels are laid out as these operations need.
bool Drawable(const SDL_Surface* s);

// Fills the area in the colour, laid over what is there at the given alpha
// (opaque at 255). The area lies inside the surface.
void Fill(SDL_Surface* to, const SDL_Rect& area, Uint8 red, Uint8 green, Uint8 blue, Uint8 alpha);

// What of a picture can be copied rather than blended.
struct Opacity {
    bool All = false;
    // The block of opaque pixels around the middle; empty when there is none.
    SDL_Rect Core{0, 0, 0, 0};
};

// Draws the picture stretched to dst (its nearest pixels, as SDL stretches a
// copy of it to that size), blended by its own alpha and laid on at the given
// alpha, but only the part of it inside area, which lies inside dst and the
// surface. The picture is ARGB8888.
void Copy(SDL_Surface* to, const SDL_Surface* picture, const Opacity& opacity, const SDL_Rect& dst,
          const SDL_Rect& area, Uint8 alpha);

} // namespace SdlPixels
