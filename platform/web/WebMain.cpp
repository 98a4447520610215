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
#include <memory>
#include <string>

#ifndef MARLOWICK_WEB_FONT
#define MARLOWICK_WEB_FONT ""
#endif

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

void Frame()
{
    Guarded("frame", [] {
        auto& app = App();
        double real = emscripten_get_now();
        EventLoop::Instance().AdvanceTo(app.clock.LoopTime(real));

        auto& stage = *app.stage;
        if (stage.TakeCursorChange()) {
            bool hand = stage.CurrentCursor() == Cursor::Hand;
            if (hand != app.hand) {
                app.hand = hand;
                mw_set_cursor(hand ? 1 : 0);
            }
        }
        if (stage.Dirty() && real - app.lastDrawMs >= MinDrawIntervalMs) {
            stage.TakeFrame();
            app.lastDrawMs = real;
            app.target.BeginFrame(Colors::White);
            DrawStage(stage, app.target);
        }
    });
}
} // namespace

extern "C" {
// Every picture and sound is decoded (and the font loaded): start.
EMSCRIPTEN_KEEPALIVE void marlowick_assets_ready()
{
    auto& app = App();
    app.stage = Stage::Create(StageWidth, StageHeight, SandboxType);
    app.clock = RealTimeFeed(emscripten_get_now(), EventLoop::Instance().Now());
    Guarded("start", [&] { StartApplication(app.stage); });
    mw_notify_ready();
    emscripten_set_main_loop(Frame, 0, 0);
}

// Pointer input at stage coordinates, of one of the kinds in PointerKind.h.
EMSCRIPTEN_KEEPALIVE void marlowick_pointer(int kind, double x, double y)
{
    auto& stage = App().stage;
    if (!stage)
        return;
    Guarded("input", [&] {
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
    Guarded("sound", [&] { WebSoundDevice::PlaybackEnded(playbackId); });
}

EMSCRIPTEN_KEEPALIVE int marlowick_bridge_invoke(int id, int argc, const char* const* texts, const int* lengths)
{
    std::vector<std::string> args;
    args.reserve(static_cast<std::size_t>(std::max(argc, 0)));
    for (int i = 0; i < argc; ++i)
        args.emplace_back(texts[i], static_cast<std::size_t>(lengths[i]));
    return WebScriptBridge::Invoke(id, args);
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
