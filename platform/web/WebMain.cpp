// The program's start in a web page: it installs the browser's drawing, sound,
// console, links and script bridge, has the browser decode every registered
// picture and sound, then creates the stage, starts the application and feeds
// real time and input into the event loop.
#include "platform/AppEntry.h"
#include "platform/Assets.h"
#include "platform/Console.h"
#include "platform/Drawing.h"
#include "platform/EventLoop.h"
#include "platform/Failures.h"
#include "platform/Links.h"
#include "platform/RealTimeFeed.h"
#include "platform/ScriptBridge.h"
#include "platform/Sound.h"
#include "platform/Stage.h"
#include "platform/TextMetrics.h"
#include "platform/web/CanvasDrawTarget.h"
#include "platform/web/PointerKind.h"
#include "platform/web/WebRuntime.h"
#include "platform/web/WebScriptBridge.h"
#include "platform/web/WebSoundDevice.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>

namespace {
constexpr int StageWidth = 800;
constexpr int StageHeight = 600;
// Any sandbox type other than "application" tells the application it runs in a page.
constexpr const char* SandboxType = "remote";
// At most 60 drawings a second (with a little slack for frame jitter).
constexpr double MinDrawIntervalMs = 15;

struct WebApp {
    std::shared_ptr<Stage> stage;
    CanvasDrawTarget target;
    std::shared_ptr<WebSoundDevice> sound = std::make_shared<WebSoundDevice>();
    RealTimeFeed clock;
    double lastDrawMs = -1e9;
    // How long the page was asked to wait before it calls again: the delay
    // of the timeout asked for.
    double expectedStepMs = 0;
    bool hand = false;
};

WebApp& App()
{
    static WebApp app;
    return app;
}

// Whatever escapes a handler is shown in the browser console; the page goes on.
template <class F>
void Guarded(const char* where, F&& f)
{
    try {
        f();
    } catch (...) {
        Failures::Report(where);
    }
}

// Real time moves the loop on and runs the timers due by then. A wait the
// page was asked for counts in full, and with no timer running there is
// nothing to replay either; past that, a long step is a stall. A call from
// the page made while the loop moves (a script that a timer ran, calling
// back) leaves it alone.
void AdvanceClock()
{
    auto& app = App();
    static bool advancing = false;
    if (advancing)
        return;
    struct Flag {
        bool& on;
        explicit Flag(bool& f) : on(f) { on = true; }
        ~Flag() { on = false; }
    } flag(advancing);
    double waited = EventLoop::Instance().RunningTimers() > 0 ? app.expectedStepMs : 1e12;
    app.expectedStepMs = 0;
    EventLoop::Instance().AdvanceTo(app.clock.LoopTime(emscripten_get_now(), waited));
}

// Asks the page for the next call: while something is to be drawn, when the
// next drawing may be; else when the next timer is due; else nothing at all.
// No animation frame is asked for: the canvas shows what is drawn without
// waiting for the compositor, and a frame would add the page's own frame
// work (style, layout, paint, commit) each time.
void ScheduleWake()
{
    auto& app = App();
    if (app.stage->Dirty()) {
        double wait = std::ceil(std::max(app.lastDrawMs + MinDrawIntervalMs - emscripten_get_now(), 0.0));
        app.expectedStepMs = wait;
        mw_wake_after(wait, std::numeric_limits<double>::quiet_NaN());
        return;
    }
    auto due = EventLoop::Instance().NextWake();
    if (!due) {
        mw_wake_cancel();
        return;
    }
    // Rounded up: a timeout a fraction short would find nothing due.
    double delay = std::ceil(std::max(double(*due - EventLoop::Instance().Now()), 0.0));
    app.expectedStepMs = delay;
    mw_wake_after(delay, double(*due));
}

void UpdateCursor()
{
    auto& app = App();
    if (!app.stage->TakeCursorChange())
        return;
    bool hand = app.stage->CurrentCursor() == Cursor::Hand;
    if (hand != app.hand) {
        app.hand = hand;
        mw_set_cursor(hand ? 1 : 0);
    }
}

// Draws what changed, unless the last drawing was less than a frame ago.
void DrawIfDue()
{
    auto& app = App();
    auto& stage = *app.stage;
    double real = emscripten_get_now();
    if (stage.Dirty() && real - app.lastDrawMs >= MinDrawIntervalMs) {
        app.lastDrawMs = real;
        app.target.DrawFrame(stage, stage.TakeFrame());
    }
}

void Wake()
{
    Guarded("frame", [] {
        AdvanceClock();
        UpdateCursor();
        DrawIfDue();
    });
    Guarded("schedule", ScheduleWake);
}

// When a call from the page draws what it changed.
enum class DrawAfter { Later, Now };

// A call from the page (input, a sound's end) runs at the current time; the
// cursor follows at once. What input changed is drawn in the same turn when a
// drawing is due, as the player waits to see it; other changes are drawn at
// the next wake-up.
template <class F>
void FromPage(const char* where, DrawAfter draw, F&& f)
{
    Guarded(where, [] {
        AdvanceClock();
        EventLoop::Instance().Stir();
    });
    Guarded(where, std::forward<F>(f));
    Guarded("cursor", UpdateCursor);
    if (draw == DrawAfter::Now)
        Guarded("frame", DrawIfDue);
    Guarded("schedule", ScheduleWake);
}
} // namespace

extern "C" {
// Every picture and sound is decoded (and the font loaded): start.
EMSCRIPTEN_KEEPALIVE void marlowick_assets_ready()
{
    auto& app = App();
    app.stage = Stage::Create(StageWidth, StageHeight, SandboxType);
    app.clock = RealTimeFeed(emscripten_get_now(), EventLoop::Instance().Now());
    // Timers whose ticks change nothing seen (a menu's carousel turning while
    // the menu is hidden) wake the page a few times a second, not at each tick.
    EventLoop::Instance().SetTickSeen(app.stage->WatchChanges());
    Guarded("start", [&] { StartApplication(app.stage); });
    mw_notify_ready();
    Wake();
}

// The wake-up the module asked for.
EMSCRIPTEN_KEEPALIVE void marlowick_wake() { Wake(); }

// Pointer input at stage coordinates, of one of the kinds in PointerKind.h.
EMSCRIPTEN_KEEPALIVE void marlowick_pointer(int kind, double x, double y)
{
    auto& stage = App().stage;
    if (!stage)
        return;
    FromPage("input", DrawAfter::Now, [&] {
        Point p{x, y};
        switch (static_cast<PointerKind>(kind)) {
        case PointerKind::MouseMove:
            stage->PointerMove(p);
            break;
        case PointerKind::MouseDown:
            stage->PointerDown(p);
            break;
        case PointerKind::MouseUp:
            stage->PointerUp(p);
            break;
        case PointerKind::TouchDown:
            stage->TouchDownAt(p);
            break;
        case PointerKind::TouchMove:
            stage->TouchMoveAt(p);
            break;
        case PointerKind::TouchUp:
            stage->TouchUpAt(p);
            break;
        case PointerKind::PrimaryTouchDown:
            stage->PrimaryTouchDown(p);
            break;
        case PointerKind::PrimaryTouchMove:
            stage->PrimaryTouchMove(p);
            break;
        case PointerKind::PrimaryTouchUp:
            stage->PrimaryTouchUp(p);
            break;
        default:
            break;
        }
    });
}

EMSCRIPTEN_KEEPALIVE void marlowick_sound_ended(int playbackId)
{
    FromPage("sound", DrawAfter::Later, [&] { WebSoundDevice::PlaybackEnded(playbackId); });
}

EMSCRIPTEN_KEEPALIVE int marlowick_bridge_invoke(int id, int argc, const char* const* texts, const int* lengths)
{
    std::vector<std::string> args;
    args.reserve(static_cast<std::size_t>(std::max(argc, 0)));
    for (int i = 0; i < argc; ++i)
        args.emplace_back(texts[i], static_cast<std::size_t>(lengths[i]));
    int status = WebScriptBridge::Invoke(id, args);
    // What the callback changed is drawn, and the timers it started run.
    if (App().stage)
        Guarded("schedule", ScheduleWake);
    return status;
}
}

int main()
{
    Console::SetDefaultLineSink(
        [](const std::string& line) { mw_console_line(line.data(), static_cast<int>(line.size())); });
    Failures::SetSink([](const std::string& line) { mw_report_error(line.data(), static_cast<int>(line.size())); });
    Links::SetOpener([](const std::string& url) { mw_open_link(url.data(), static_cast<int>(url.size())); });

    std::string font = MARLOWICK_WEB_FONT;
    if (!mw_init(StageWidth, StageHeight, font.data(), static_cast<int>(font.size())))
        return 1;
    TextMetrics::SetMeasurer([](const std::string&, int pixelSize, const std::string& text) {
        return CanvasDrawTarget::Measure(pixelSize, text);
    });
    ScriptBridge::SetCurrent(std::make_shared<WebScriptBridge>());

    RegisterEmbeddedAssets();
    auto& app = App();
    Sound::SetDevice(app.sound);
    app.target.LoadPictures();
    app.sound->LoadSounds();
    mw_loads_registered();
    return 0;
}
