#include "platform/sdl/SdlWindowPixels.h"

#include <SDL_syswm.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <sys/ipc.h>
#include <sys/shm.h>

namespace {
// A server that cannot reach our memory (over a network) refuses the segment
// with an X error, which would otherwise end the program.
bool refused = false;
int NoteRefusal(Display*, XErrorEvent*)
{
    refused = true;
    return 0;
}

// One image in a segment of memory that the server has attached too.
struct SharedImage {
    XImage* Image = nullptr;
    XShmSegmentInfo Segment{};

    SharedImage() = default;
    SharedImage(const SharedImage&) = delete;
    SharedImage& operator=(const SharedImage&) = delete;

    // False, with nothing held, when the image cannot be made or shared.
    bool Make(Display* display, Visual* visual, int depth, int width, int height)
    {
        Image = XShmCreateImage(display, visual, unsigned(depth), ZPixmap, nullptr, &Segment, unsigned(width),
                                unsigned(height));
        if (!Image)
            return false;
        // Drawn as 32-bit pixels in the machine's own byte order.
        constexpr std::uint32_t one = 1;
        bool lowFirst = *reinterpret_cast<const unsigned char*>(&one) == 1;
        if (Image->bits_per_pixel != 32 || Image->byte_order != (lowFirst ? LSBFirst : MSBFirst)) {
            Free(display, false);
            return false;
        }
        Segment.shmid = shmget(IPC_PRIVATE, std::size_t(Image->bytes_per_line) * std::size_t(height), IPC_CREAT | 0600);
        if (Segment.shmid < 0) {
            Free(display, false);
            return false;
        }
        Segment.shmaddr = static_cast<char*>(shmat(Segment.shmid, nullptr, 0));
        if (Segment.shmaddr == reinterpret_cast<char*>(-1)) {
            shmctl(Segment.shmid, IPC_RMID, nullptr);
            Segment.shmaddr = nullptr;
            Free(display, false);
            return false;
        }
        Image->data = Segment.shmaddr;
        Segment.readOnly = False;
        XSync(display, False);
        refused = false;
        auto before = XSetErrorHandler(NoteRefusal);
        bool attached = XShmAttach(display, &Segment) != 0;
        XSync(display, False);
        XSetErrorHandler(before);
        // Marked for removal now that both sides have it: it goes when the
        // last of them lets go, even if the program ends without doing so.
        shmctl(Segment.shmid, IPC_RMID, nullptr);
        if (!attached || refused) {
            Free(display, false);
            return false;
        }
        return true;
    }

    // The server keeps its own mapping until it has handled the detach, so
    // parts still queued for the window are read from it whole.
    void Free(Display* display, bool attached)
    {
        if (attached)
            XShmDetach(display, &Segment);
        if (Segment.shmaddr)
            shmdt(Segment.shmaddr);
        Segment.shmaddr = nullptr;
        if (Image) {
            Image->data = nullptr; // not Xlib's to free
            XDestroyImage(Image);
            Image = nullptr;
        }
    }
};
} // namespace

struct SdlWindowPixels::Shared {
    ::Display* Display = nullptr;
    ::Window Window = 0;
    ::Visual* Visual = nullptr;
    int Depth = 0;
    Uint32 Format = SDL_PIXELFORMAT_UNKNOWN;
    GC Context = nullptr;
    std::unique_ptr<SharedImage> Image;

    ~Shared()
    {
        if (Image)
            Image->Free(Display, true);
        if (Context)
            XFreeGC(Display, Context);
    }

    // The window's pixels as an SDL surface over the image; null when it
    // cannot be made at that size.
    SDL_Surface* MakeImage(int width, int height)
    {
        auto image = std::make_unique<SharedImage>();
        if (width <= 0 || height <= 0 || !image->Make(Display, Visual, Depth, width, height))
            return nullptr;
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image->Image->data, width, height, 32,
                                                                  image->Image->bytes_per_line, Format);
        if (!surface) {
            image->Free(Display, true);
            return nullptr;
        }
        if (Image)
            Image->Free(Display, true);
        Image = std::move(image);
        return surface;
    }

    void Put(const SDL_Rect& r)
    {
        XShmPutImage(Display, Window, Context, Image->Image, r.x, r.y, r.x, r.y, unsigned(r.w), unsigned(r.h), False);
    }
};

SdlWindowPixels::SdlWindowPixels(SDL_Window* window) : window_(window)
{
    // Shared memory where the window is on X11, its server has the extension
    // and the window's pixels are 24-bit RGB kept in 32 bits.
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11 && info.info.x11.display &&
        XShmQueryExtension(info.info.x11.display)) {
        auto shared = std::make_unique<Shared>();
        shared->Display = info.info.x11.display;
        shared->Window = info.info.x11.window;
        XWindowAttributes attributes;
        if (XGetWindowAttributes(shared->Display, shared->Window, &attributes)) {
            shared->Visual = attributes.visual;
            shared->Depth = attributes.depth;
            Visual* v = attributes.visual;
            shared->Format =
                SDL_MasksToPixelFormatEnum(32, Uint32(v->red_mask), Uint32(v->green_mask), Uint32(v->blue_mask), 0);
        }
        if (shared->Format == SDL_PIXELFORMAT_RGB888 && shared->Depth == 24) {
            shared->Context = XCreateGC(shared->Display, shared->Window, 0, nullptr);
            int w = 0, h = 0;
            SDL_GetWindowSize(window, &w, &h);
            if (shared->Context && (surface_ = shared->MakeImage(w, h)))
                shared_ = std::move(shared);
        }
    }
    if (!shared_)
        surface_ = SDL_GetWindowSurface(window);
    if (!surface_)
        throw std::runtime_error(std::string("cannot draw into the window: ") + SDL_GetError());
}

SdlWindowPixels::~SdlWindowPixels()
{
    if (shared_)
        SDL_FreeSurface(surface_);
}

SDL_Surface* SdlWindowPixels::Resize()
{
    if (!shared_)
        return surface_ = SDL_GetWindowSurface(window_);
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (w == surface_->w && h == surface_->h)
        return surface_;
    SDL_Surface* resized = shared_->MakeImage(w, h);
    if (!resized)
        return nullptr;
    SDL_FreeSurface(surface_);
    return surface_ = resized;
}

void SdlWindowPixels::Show(const SDL_Rect* areas, int count)
{
    if (!shared_) {
        SDL_UpdateWindowSurfaceRects(window_, areas, count);
        return;
    }
    // Queued, not sent: the window loop sends everything before it sleeps.
    for (int i = 0; i < count; ++i)
        shared_->Put(areas[i]);
}

void SdlWindowPixels::ShowAll()
{
    // SDL's surface may be gone after a resize it could not follow; SDL
    // then shows nothing rather than reading it.
    if (!shared_) {
        SDL_UpdateWindowSurface(window_);
        return;
    }
    shared_->Put({0, 0, surface_->w, surface_->h});
}
