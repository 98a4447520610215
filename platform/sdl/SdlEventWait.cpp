#include "platform/sdl/SdlEventWait.h"

#include <SDL_syswm.h>

#include <X11/Xlib.h>
#include <cstdint>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace {
// The process's one wake-up descriptor, made on first use by whichever thread
// comes first and kept open until the process ends, so that a thread that
// wakes a loop already gone writes to nothing else. -1 where none can be made:
// SDL's own wait is used then.
int WakeFd()
{
    static const int fd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    return fd;
}

bool AnySdlEvent() { return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE; }
} // namespace

struct SdlEventWait::Display {
    ::Display* Connection = nullptr;
    ::Window Window = 0;
    SDL_Window* Shown = nullptr;
    // The request Xlib was at when the wait last sent everything and found
    // no event read along with it.
    unsigned long SentUpTo = 0;
    // Where the last pointer move put into SDL's queue here went, since SDL
    // last read the display itself.
    bool Moved = false;
    int LastX = 0, LastY = 0;

    void TakeEvents();
    bool TakeMove(const XMotionEvent& e);
    void PumpSdl();
};

// Pointer moves over the window are nearly all the display sends while a
// card is dragged. SDL's pump reads the connection twice more after each and
// works through its own handling; here a move is put into SDL's queue as SDL
// puts it there (a move that changes nothing is dropped, one outside the
// window counts only while SDL holds the pointer for it). Everything else,
// and everything after it, is left to SDL's pump.
void SdlEventWait::Display::TakeEvents()
{
    XEventsQueued(Connection, QueuedAfterReading);
    while (XEventsQueued(Connection, QueuedAlready) > 0) {
        XEvent e;
        XPeekEvent(Connection, &e);
        if (e.type != MotionNotify || !TakeMove(e.xmotion)) {
            PumpSdl();
            return;
        }
        XNextEvent(Connection, &e);
    }
}

// SDL gives a button the place of the last move it saw itself: before it
// reads the display again, it is shown the last move taken here (which it
// puts into its queue once more, unless it had that place already).
void SdlEventWait::Display::PumpSdl()
{
    if (Moved) {
        XEvent move{};
        move.xmotion.type = MotionNotify;
        move.xmotion.display = Connection;
        move.xmotion.window = Window;
        move.xmotion.x = LastX;
        move.xmotion.y = LastY;
        move.xmotion.same_screen = True;
        XPutBackEvent(Connection, &move);
        Moved = false;
    }
    SDL_PumpEvents();
}

bool SdlEventWait::Display::TakeMove(const XMotionEvent& e)
{
    if (e.window != Window || SDL_GetMouseFocus() != Shown || SDL_GetRelativeMouseMode())
        return false;
    int w = 0, h = 0;
    SDL_GetWindowSize(Shown, &w, &h);
    bool inside = e.x >= 0 && e.y >= 0 && e.x < w && e.y < h;
    if (!inside && !(SDL_GetWindowFlags(Shown) & SDL_WINDOW_MOUSE_CAPTURE))
        return false;
    if (Moved && e.x == LastX && e.y == LastY)
        return true;
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.timestamp = SDL_GetTicks();
    move.motion.windowID = SDL_GetWindowID(Shown);
    move.motion.state = SDL_GetMouseState(nullptr, nullptr);
    move.motion.x = e.x;
    move.motion.y = e.y;
    if (Moved) {
        move.motion.xrel = e.x - LastX;
        move.motion.yrel = e.y - LastY;
    }
    if (SDL_PeepEvents(&move, 1, SDL_ADDEVENT, 0, 0) != 1)
        return false;
    Moved = true;
    LastX = e.x;
    LastY = e.y;
    return true;
}

SdlEventWait::SdlEventWait(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (WakeFd() >= 0 && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11 &&
        info.info.x11.display) {
        display_ = std::make_unique<Display>();
        display_->Connection = info.info.x11.display;
        display_->Window = info.info.x11.window;
        display_->Shown = window;
    }
}

SdlEventWait::~SdlEventWait() = default;

bool SdlEventWait::Wait(int timeoutMs)
{
    if (!display_)
        return (timeoutMs < 0 ? SDL_WaitEvent(nullptr) : SDL_WaitEventTimeout(nullptr, timeoutMs)) != 0;

    // Events pushed since the last look, by this thread or another.
    if (AnySdlEvent())
        return true;
    ::Display* display = display_->Connection;
    // Events Xlib has already read (with the reply to a request, say) are in
    // its queue and never make the connection readable again: they are taken
    // at once. The count needs no call to the server.
    if (XEventsQueued(display, QueuedAlready) == 0) {
        // Requests made since the server last answered may still be in
        // Xlib's buffer: the server must have them before the wait for what
        // it answers, and sending them can read what the server sent
        // meanwhile, where poll no longer sees it. They are sent and the
        // queue looked at once more. That costs a read (as XFlush does even
        // with nothing to send), so only after requests no reply has followed:
        // a reply takes along the events before it, and once all is sent,
        // nothing new is until the next request.
        if (unsigned long next = NextRequest(display);
            next - 1 != LastKnownRequestProcessed(display) && next != display_->SentUpTo) {
            if (XEventsQueued(display, QueuedAfterFlush) > 0) {
                display_->TakeEvents();
                return AnySdlEvent();
            }
            display_->SentUpTo = next;
        }
        pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0}, {WakeFd(), POLLIN, 0}};
        int ready = poll(fds, 2, timeoutMs);
        if (ready == 0)
            return false;
        if (ready > 0 && (fds[1].revents & POLLIN)) {
            std::uint64_t wakes = 0;
            [[maybe_unused]] auto taken = read(fds[1].fd, &wakes, sizeof wakes);
        }
        // Woken by another thread alone: its event is in SDL's queue, and
        // the display has nothing to read. Interrupted by a signal (EINTR),
        // SDL is pumped: it turns SIGINT and SIGTERM into SDL_QUIT then.
        if (ready > 0 && fds[0].revents == 0)
            return AnySdlEvent();
        if (ready > 0) {
            display_->TakeEvents();
            return AnySdlEvent();
        }
    }
    display_->PumpSdl();
    return AnySdlEvent();
}

void SdlEventWait::Wake()
{
    if (int fd = WakeFd(); fd >= 0) {
        std::uint64_t one = 1;
        [[maybe_unused]] auto written = write(fd, &one, sizeof one);
    }
}

int SdlEventWait::Push(SDL_Event& e)
{
    int pushed = SDL_PushEvent(&e);
    Wake();
    return pushed;
}
