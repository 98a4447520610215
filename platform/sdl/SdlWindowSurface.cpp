#include "platform/sdl/SdlWindowSurface.h"

#include <SDL_syswm.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

struct SdlWindowSurface::Image {
    ::Display* Display = nullptr;
    ::Window Window = 0;
    ::Visual* Visual = nullptr;
    GC Context = nullptr;
    // Describes surface_'s pixels; the pixels stay the surface's.
    XImage Pixels{};
};

namespace {
// Whether the window's pixels are 32-bit words holding 8-bit red, green and
// blue, the layout of SDL_PIXELFORMAT_RGB888 that the drawing is made for.
// SDL prefers a DirectColor visual, whose colour map it fills with straight
// ramps: the same words give the same colours as on a TrueColor one.
bool PlainRgb(::Display* display, const XWindowAttributes& attributes)
{
    const Visual* visual = attributes.visual;
    if (!visual || (visual->c_class != TrueColor && visual->c_class != DirectColor) || attributes.depth != 24 ||
        visual->red_mask != 0xFF0000 || visual->green_mask != 0xFF00 || visual->blue_mask != 0xFF)
        return false;
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
    bool words = false;
    for (int i = 0; i < count; ++i)
        if (formats[i].depth == 24)
            words = formats[i].bits_per_pixel == 32;
    if (formats)
        XFree(formats);
    return words;
}
} // namespace

SdlWindowSurface::SdlWindowSurface(SDL_Window* window) : window_(window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) &&
            PlainRgb(info.info.x11.display, attributes)) {
            image_ = std::make_unique<Image>();
            image_->Display = info.info.x11.display;
            image_->Window = info.info.x11.window;
            image_->Visual = attributes.visual;
            image_->Context = XCreateGC(image_->Display, image_->Window, 0, nullptr);
        }
    }
    if (image_)
        MakeOwnSurface();
    else
        surface_ = SDL_GetWindowSurface(window_);
}

SdlWindowSurface::~SdlWindowSurface()
{
    if (image_) {
        SDL_FreeSurface(surface_);
        XFreeGC(image_->Display, image_->Context);
    }
}

void SdlWindowSurface::MakeOwnSurface()
{
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // The old surface goes only once the new one is there: whoever drew into
    // it is given the new one right after.
    SDL_Surface* old = surface_;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    SDL_FreeSurface(old);
    if (!surface_)
        return;
    XImage& pixels = image_->Pixels;
    pixels = XImage{};
    pixels.width = w;
    pixels.height = h;
    pixels.format = ZPixmap;
    pixels.data = static_cast<char*>(surface_->pixels);
    // The words are in this machine's order; Xlib turns them round for a
    // server of the other order.
    pixels.byte_order = SDL_BYTEORDER == SDL_LIL_ENDIAN ? LSBFirst : MSBFirst;
    pixels.bitmap_unit = 32;
    pixels.bitmap_bit_order = pixels.byte_order;
    pixels.bitmap_pad = 32;
    pixels.depth = 24;
    pixels.bytes_per_line = surface_->pitch;
    pixels.bits_per_pixel = 32;
    pixels.red_mask = image_->Visual->red_mask;
    pixels.green_mask = image_->Visual->green_mask;
    pixels.blue_mask = image_->Visual->blue_mask;
    if (!XInitImage(&pixels)) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
        SDL_SetError("cannot describe the window's pixels to X");
    }
}

SDL_Surface* SdlWindowSurface::Resize()
{
    if (image_)
        MakeOwnSurface();
    else
        surface_ = SDL_GetWindowSurface(window_);
    return surface_;
}

void SdlWindowSurface::Show(const SDL_Rect* areas, int count)
{
    if (!surface_ || count <= 0)
        return;
    if (!image_) {
        SDL_UpdateWindowSurfaceRects(window_, areas, count);
        return;
    }
    for (int i = 0; i < count; ++i) {
        SDL_Rect a;
        const SDL_Rect whole{0, 0, surface_->w, surface_->h};
        if (SDL_IntersectRect(&areas[i], &whole, &a))
            XPutImage(image_->Display, image_->Window, image_->Context, &image_->Pixels, a.x, a.y, a.x, a.y,
                      unsigned(a.w), unsigned(a.h));
    }
}

void SdlWindowSurface::ShowAll()
{
    if (!surface_)
        return;
    const SDL_Rect whole{0, 0, surface_->w, surface_->h};
    Show(&whole, 1);
}
