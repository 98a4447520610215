#include "OtherX11Client.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

unsigned long OtherX11Client::WindowOf(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return 0;
    return info.info.x11.window;
}

OtherX11Client::OtherX11Client() : display_(XOpenDisplay(nullptr)) {}

OtherX11Client::~OtherX11Client()
{
    if (display_)
        XCloseDisplay(static_cast<Display*>(display_));
}

void OtherX11Client::MovePointer(unsigned long window, int x, int y)
{
    auto* d = static_cast<Display*>(display_);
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
    XSendEvent(d, window, False, NoEventMask, &e);
    XFlush(d);
}
