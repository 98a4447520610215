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
    // The request Xlib was at when the wait last sent everything and found
    // no event read along with it.
    unsigned long SentUpTo = 0;
};

SdlEventWait::SdlEventWait(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (WakeFd() >= 0 && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11 &&
        info.info.x11.display) {
        display_ = std::make_unique<Display>();
        display_->Connection = info.info.x11.display;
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
                SDL_PumpEvents();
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
    }
    SDL_PumpEvents();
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
