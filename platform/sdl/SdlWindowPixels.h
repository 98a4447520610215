#pragma once

#include <SDL.h>

#include <memory>

// The pixels a window's frames are drawn into, and how the parts drawn reach
// the screen.
//
// SDL's window surface on X11 waits for the server after every update (an
// XSync, a round trip with a sleep and a wake in it), so that the next frame
// cannot be drawn into pixels the server is still reading. Here, on X11 with
// shared memory, the surface is an image shared with the server of our own
// and an update only queues its parts: the window loop sends them before it
// sleeps. A part the server reads while a later frame is drawn over it is
// read again, since that frame sends every part it drew once it is done: the
// window always ends up showing the last frame, and nothing waits. Elsewhere
// (no shared memory, other video drivers, the tests' offscreen one) SDL's
// window surface does.
class SdlWindowPixels {
public:
    // Throws when the window has no pixels to draw into.
    explicit SdlWindowPixels(SDL_Window* window);
    ~SdlWindowPixels();
    SdlWindowPixels(const SdlWindowPixels&) = delete;
    SdlWindowPixels& operator=(const SdlWindowPixels&) = delete;

    // The window's pixels, 32 bits to a pixel, at the window's size.
    SDL_Surface* Surface() const { return surface_; }
    // The window's size changed: pixels at the new size, or null when none
    // can be had. With shared memory the old ones are kept then; SDL's own
    // are gone, and Surface is null until a later size gives some.
    SDL_Surface* Resize();
    // Shows the parts of the surface given.
    void Show(const SDL_Rect* areas, int count);
    // Shows the whole surface again (the window was uncovered).
    void ShowAll();
    // Draws into memory shared with the X server, not through SDL.
    bool SharedWithServer() const { return shared_ != nullptr; }

private:
    struct Shared;
    SDL_Window* window_;
    std::unique_ptr<Shared> shared_;
    SDL_Surface* surface_ = nullptr;
};
