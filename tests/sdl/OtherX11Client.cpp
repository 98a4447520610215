/*
 * Acts on X windows through an Xlib connection of its own, apart from the one SDL holds. The two
 * static methods ask SDL for its window handle and display instead. The server doesn't order
 * requests across connections, so Sync on the SDL window is what makes its drawing complete before
 * ReadWindow looks.
 */
#include "OtherX11Client.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

unsigned long OtherX11Client::WindowOf(SDL_Window* window)
{
    SDL_SysWMinfo info;
    // SDL reads the version to learn which layout of the struct the caller has, and fails if it
    // isn't filled in.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return 0;
    return info.info.x11.window;
}

void OtherX11Client::Sync(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11)
        XSync(info.info.x11.display, False);
}

// A null name means the display in DISPLAY. Failure leaves null here, so Connected() has to be
// asked before the pointer, message and read methods.
OtherX11Client::OtherX11Client() : display_(XOpenDisplay(nullptr)) {}

OtherX11Client::~OtherX11Client()
{
    if (display_)
        XCloseDisplay(static_cast<Display*>(display_));
}

void OtherX11Client::MovePointer(unsigned long window, int x, int y)
{
    auto* d = static_cast<Display*>(display_);
    // With no source window the move is unconditional, and x and y count from the destination's
    // top left corner.
    XWarpPointer(d, None, window ? Window(window) : DefaultRootWindow(d), 0, 0, 0, 0, x, y);
    XSync(d, False);
}

void OtherX11Client::SendMessage(unsigned long window)
{
    auto* d = static_cast<Display*>(display_);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.format = 32;
    // An empty event mask sends the event to the client that created the window.
    XSendEvent(d, window, False, NoEventMask, &e);
    XFlush(d);
}

bool OtherX11Client::ReadWindow(unsigned long window, SDL_Surface* into)
{
    auto* d = static_cast<Display*>(display_);
    XImage* image = XGetImage(d, window, 0, 0, unsigned(into->w), unsigned(into->h), AllPlanes, ZPixmap);
    if (!image)
        return false;
    for (int y = 0; y < into->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(into->pixels) + y * into->pitch);
        for (int x = 0; x < into->w; ++x) {
            unsigned long p = XGetPixel(image, x, y);
            // Red is taken from bits 16 to 23, green from 8 to 15 and blue from 0 to 7: 0x336699
            // gives 0x33, 0x66 and 0x99.
            row[x] = SDL_MapRGB(into->format, Uint8(p >> 16), Uint8(p >> 8), Uint8(p));
        }
    }
    XDestroyImage(image);
    return true;
}
