#pragma once

#include <SDL.h>

#include <memory>

// How the window loop sleeps until SDL has events for it.
//
// SDL's own wait asks the X server for events four times over each time it
// wakes and again before it sleeps, a dozen reads that find nothing for each
// frame or pointer move. On X11 this waits on the display's connection
// itself: events Xlib has already read are taken at once, otherwise it flushes
// what is still to be sent and sleeps in poll until the server sends
// something, and SDL reads the display only then; pointer moves over the
// window it puts into SDL's queue itself. Elsewhere (other video drivers, the
// tests' offscreen one) SDL's own wait does.
//
// SDL wakes its own wait when another thread pushes an event; this one is
// woken by Wake, which such a thread calls after SDL_PushEvent.
class SdlEventWait {
public:
    explicit SdlEventWait(SDL_Window* window);
    ~SdlEventWait();
    SdlEventWait(const SdlEventWait&) = delete;
    SdlEventWait& operator=(const SdlEventWait&) = delete;

    // Sleeps until SDL's queue holds an event or timeoutMs have passed (-1:
    // for as long as it takes); true when there are events to take with
    // SDL_PeepEvents. It may give false early, when the display woke it with
    // nothing SDL reports.
    bool Wait(int timeoutMs);
    // Waits on the display's connection itself (X11), not through SDL.
    bool OwnWait() const { return display_ != nullptr; }

    // Wakes the wait from any thread, after an event was pushed to SDL's queue.
    static void Wake();
    // SDL_PushEvent, then Wake: for threads other than the loop's.
    static int Push(SDL_Event& e);

private:
    struct Display;
    std::unique_ptr<Display> display_;
};
