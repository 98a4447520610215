#include "platform/sdl/SdlWindow.h"

#include "platform/EventLoop.h"
#include "platform/RealTimeFeed.h"
#include "platform/Stage.h"
#include "platform/sdl/SdlEventWait.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlSoundDevice.h"
#include "platform/sdl/SdlStageRenderer.h"
#include "platform/sdl/SdlVideoStart.h"
#include "platform/sdl/SdlWindowPixels.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

extern const unsigned char marlowick_window_icon[];
extern const std::size_t marlowick_window_icon_size;

namespace {
constexpr double FrameMs = 1000.0 / 60;

std::runtime_error SdlFailure(const char* what)
{
    return std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

// The program's own icon, the one the desktop installs at 128 pixels, which
// the window manager shows on the window and in its lists of windows. A
// window without it works all the same.
void ShowIcon(SDL_Window* window)
{
    if (SDL_Surface* icon =
            IMG_Load_RW(SDL_RWFromConstMem(marlowick_window_icon, int(marlowick_window_icon_size)), 1)) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
}

// With no display to reach, SDL quietly falls back to a driver that shows
// nothing, and the program would run on unseen for ever. Such a driver is
// taken only when it is asked for by name (SDL_VIDEODRIVER=offscreen for tests).
bool ShowsNothingUnasked()
{
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (asked && *asked)
        return false;
    std::string driver = SDL_GetCurrentVideoDriver();
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}
} // namespace

SdlWindow::SdlWindow(std::shared_ptr<::Stage> stage) : stage_(std::move(stage))
{
    if (StartSdlVideo(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
        throw SdlFailure("cannot start SDL");
    if (ShowsNothingUnasked()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
        throw std::runtime_error("no display to open the window on (is DISPLAY set?)");
    }
    window_ = SDL_CreateWindow("Marlowick", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, stage_->StageWidth(),
                               stage_->StageHeight(), SDL_WINDOW_RESIZABLE);
    if (!window_) {
        auto failure = SdlFailure("cannot open the window");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
        throw failure;
    }
    ShowIcon(window_);
    // On X11 the window's pixels are drawn in memory shared with the server
    // and only the parts that changed are sent; SDL would otherwise go
    // through OpenGL and send the whole frame each time, which costs a lot
    // where OpenGL runs in software. Without a display (offscreen) OpenGL is
    // of no use at all.
    if (std::string driver = SDL_GetCurrentVideoDriver(); driver == "x11" || driver == "offscreen")
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    try {
        pixels_ = std::make_unique<SdlWindowPixels>(window_);
    } catch (...) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
        throw;
    }
    SDL_Surface* surface = pixels_->Surface();
    renderer_ = std::make_unique<SdlStageRenderer>(surface);
    wait_ = std::make_unique<SdlEventWait>(window_);
    arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    SdlFonts::InstallMeasurer();
    if (surface->w != stage_->StageWidth() || surface->h != stage_->StageHeight())
        stage_->Resize(surface->w, surface->h);
}

SdlWindow::~SdlWindow()
{
    renderer_.reset();
    pixels_.reset();
    wait_.reset();
    if (arrow_)
        SDL_FreeCursor(arrow_);
    if (hand_)
        SDL_FreeCursor(hand_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
}

int SdlWindow::Run()
{
    auto& loop = EventLoop::Instance();
    RealTimeFeed clock(double(SDL_GetTicks64()), loop.Now());
    // How long the loop meant to sleep: that much of the next step is no stall.
    double slept = 0;
    auto advance = [&] {
        loop.AdvanceTo(clock.LoopTime(double(SDL_GetTicks64()), slept));
        slept = 0;
    };
    double nextFrame = 0;
    // Timers whose ticks change nothing seen (a menu's carousel turning while
    // the menu is hidden) wake the loop a few times a second, not at each tick.
    loop.SetTickSeen(stage_->WatchChanges());
    running_ = true;
    while (running_) {
        advance();
        if (stage_->TakeCursorChange())
            UpdateCursor();
        std::int64_t t = loop.Now();
        if (stage_->Dirty() && t >= nextFrame) {
            Draw();
            nextFrame = double(t) + FrameMs;
        }

        // Sleep until the loop must run again (the next timer that is not
        // quiet is due), the next frame may be drawn, or input arrives,
        // whichever comes first. With no timer running, a sleep of any length
        // replays nothing.
        std::int64_t wake = -1;
        if (auto due = loop.NextWake())
            wake = *due;
        if (stage_->Dirty()) {
            auto frame = std::int64_t(std::ceil(nextFrame));
            wake = wake < 0 ? frame : std::min(wake, frame);
        }
        int waitMs = int(std::clamp<std::int64_t>(wake - t, 0, 1 << 30));
        slept = wake < 0 ? 1e12 : waitMs;
        if (wait_->Wait(wake < 0 ? -1 : waitMs)) {
            // Input is handled at the time it arrives, and every quiet timer's
            // next tick after it is woken for on time. The wait has just read everything the
            // display sent: the events are taken from SDL's queue without
            // asking the display again.
            advance();
            loop.Stir();
            SDL_Event e;
            while (running_ && SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
                Handle(e);
        }
    }
    loop.SetTickSeen(nullptr);
    return 0;
}

void SdlWindow::Handle(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_QUIT:
        running_ = false;
        break;
    case SDL_WINDOWEVENT:
        HandleWindowEvent(e.window);
        break;
    // The mouse events that SDL makes up from touches are left out: the stage
    // decides itself whether a touch also drives the pointer.
    case SDL_MOUSEMOTION:
        // A move to where the pointer already is comes when the wait shows
        // SDL a move it took itself.
        if (e.motion.which != SDL_TOUCH_MOUSEID && Point{double(e.motion.x), double(e.motion.y)} != pointer_) {
            pointer_ = {double(e.motion.x), double(e.motion.y)};
            stage_->PointerMove(pointer_);
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
            stage_->PointerDown({double(e.button.x), double(e.button.y)});
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
            stage_->PointerUp({double(e.button.x), double(e.button.y)});
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger positions come normalised to the window.
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        Point p{std::floor(e.tfinger.x * w), std::floor(e.tfinger.y * h)};
        // The first finger down is the primary touch point until it lifts.
        if (e.type == SDL_FINGERDOWN && !primaryFinger_)
            primaryFinger_ = e.tfinger.fingerId;
        bool primary = primaryFinger_ && *primaryFinger_ == e.tfinger.fingerId;
        if (e.type == SDL_FINGERDOWN)
            primary ? stage_->PrimaryTouchDown(p) : stage_->TouchDownAt(p);
        else if (e.type == SDL_FINGERMOTION)
            primary ? stage_->PrimaryTouchMove(p) : stage_->TouchMoveAt(p);
        else {
            primary ? stage_->PrimaryTouchUp(p) : stage_->TouchUpAt(p);
            if (primary)
                primaryFinger_.reset();
        }
        break;
    }
    default:
        if (e.type == SdlSoundDevice::EndedEventType())
            SdlSoundDevice::DeliverEndedOfOpenDevice();
        break;
    }
}

void SdlWindow::HandleWindowEvent(const SDL_WindowEvent& e)
{
    switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        // The window's pixels are made again at its new size; content stays
        // anchored top-left at its own size.
        SDL_Surface* surface = pixels_->Resize();
        if (!surface)
            break;
        renderer_->SetTarget(surface);
        stage_->DamageAll();
        if (surface->w != stage_->StageWidth() || surface->h != stage_->StageHeight())
            stage_->Resize(surface->w, surface->h);
        break;
    }
    case SDL_WINDOWEVENT_EXPOSED:
        // The surface still holds the last frame.
        pixels_->ShowAll();
        break;
    case SDL_WINDOWEVENT_LEAVE:
        // Nothing is under a pointer that left the window, unless it drags
        // something and the window still follows it.
        if (!(SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK)) {
            pointer_ = {-1, -1};
            stage_->PointerMove(pointer_);
        }
        break;
    default:
        break;
    }
}

void SdlWindow::Draw()
{
    // Without pixels to draw into (SDL could not follow a resize) changes
    // are dropped; the next size that gives pixels has everything drawn.
    if (!pixels_->Surface()) {
        stage_->TakeFrame();
        return;
    }
    const auto& areas = renderer_->Render(*stage_);
    if (!areas.empty())
        pixels_->Show(areas.data(), int(areas.size()));
}

void SdlWindow::UpdateCursor()
{
    SDL_Cursor* cursor = stage_->CurrentCursor() == Cursor::Hand ? hand_ : arrow_;
    if (cursor && SDL_GetCursor() != cursor)
        SDL_SetCursor(cursor);
}
