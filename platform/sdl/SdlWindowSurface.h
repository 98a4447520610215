#pragma once

#include <SDL.h>

#include <memory>

// The surface a window is drawn into, and how the parts drawn reach the
// screen.
//
// SDL's window surface on X11 lies in memory shared with the server, and SDL
// waits for the server after every update (XSync) so that the next frame is
// not drawn into pixels the server is still reading: a round trip and a
// sleep for each frame. Where the window's pixels are plain 32-bit RGB, this
// keeps a surface of its own instead and sends the server a copy of each
// part drawn (XPutImage), which never has to be waited for: the requests go
// out when the window loop next waits. Elsewhere it is SDL's window surface.
class SdlWindowSurface {
public:
    explicit SdlWindowSurface(SDL_Window* window);
    ~SdlWindowSurface();
    SdlWindowSurface(const SdlWindowSurface&) = delete;
    SdlWindowSurface& operator=(const SdlWindowSurface&) = delete;

    // The surface to draw into, at the window's size; null when there is
    // none (SDL_GetError says why).
    SDL_Surface* Surface() const { return surface_; }
    // After the window's size changed: the surface for the new size, which
    // holds nothing drawn yet. Null when there is none.
    SDL_Surface* Resize();
    // Puts these parts of the surface on the screen.
    void Show(const SDL_Rect* areas, int count);
    void ShowAll();
    // The window's pixels go to the server as copies (X11), not through SDL.
    bool OwnImage() const { return image_ != nullptr; }

private:
    void MakeOwnSurface();

    struct Image;
    SDL_Window* window_;
    SDL_Surface* surface_ = nullptr;
    std::unique_ptr<Image> image_;
};
