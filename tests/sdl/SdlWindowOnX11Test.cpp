#include "OtherX11Client.h"
#include "Screenshots.h"
#include "platform/Assets.h"
#include "platform/EventLoop.h"
#include "platform/Sound.h"
#include "platform/Stage.h"
#include "platform/Timer.h"
#include "platform/sdl/SdlEventWait.h"
#include "platform/sdl/SdlSoundDevice.h"
#include "platform/sdl/SdlStageRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/SdlWindowPixels.h"
#include "tests/platform/SceneBuilders.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The window loop on a real X display, where it waits on the display's
// connection itself: what another thread pushes, what the display sends and
// a timer each wake it. Run where DISPLAY names a display (the xvfb test
// does); skipped elsewhere.
//
// A loop that is never woken would sleep for ever: each test has a rescue
// that, after some seconds, quits the loop the way SDL's own wait would have
// seen it, and the test fails when the rescue was needed.
// In builds with LeakSanitizer: the system's D-Bus library, which SDL's video
// start opens on X11, keeps a buffer until the process ends that is not ours
// to free (the program says the same).
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

using namespace Screenshots;

class SdlWindowOnX11Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no X display";
        setenv("SDL_VIDEODRIVER", "x11", 1);
        EventLoop::Reset();
        window = std::make_unique<SdlWindow>(stage);
        xid = OtherX11Client::WindowOf(window->Handle());
        ASSERT_NE(xid, 0u);
        // The test's own connection, as another program on the display: it
        // moves the pointer as a user would and wakes the rescued loop.
        ASSERT_TRUE(other.Connected());
        // Away from the window, so that only the test's own moves reach it.
        other.MovePointer(0, 0, 0);
    }

    void TearDown() override
    {
        StopRescue();
        window.reset();
        unsetenv("SDL_VIDEODRIVER");
        EventLoop::Reset();
    }

    static void PushQuit()
    {
        SDL_Event e{};
        e.type = SDL_QUIT;
        SDL_PushEvent(&e);
    }

    // Runs the loop; after a few seconds a rescue quits it through SDL's
    // queue and a message from the display.
    void RunRescued()
    {
        rescue = std::thread([this] {
            std::unique_lock lock(rescueMutex);
            if (rescueCall.wait_for(lock, std::chrono::seconds(5), [this] { return stopRescue; }))
                return;
            rescued = true;
            PushQuit();
            other.SendMessage(xid);
        });
        EXPECT_EQ(window->Run(), 0);
        StopRescue();
        EXPECT_FALSE(rescued) << "the loop slept on";
    }

    void StopRescue()
    {
        {
            std::lock_guard lock(rescueMutex);
            stopRescue = true;
        }
        rescueCall.notify_all();
        if (rescue.joinable())
            rescue.join();
    }

    // Moves and fades boxes over some frames, then reads the window back.
    void ExpectChangesShownAsAWholeRedraw(int width, int height)
    {
        stage->AddChild(Box(0xFF204060u, 0, 0, 800, 600));
        stage->AddChild(Box(0xFFC03020u, 40, 30, 200, 120));
        auto moving = Box(0xFF10C0F0u, 100, 100, 72, 96, 0.6);
        stage->AddChild(moving);
        auto fading = Box(0xFFFFFFFFu, 500, 300, 150, 150);
        stage->AddChild(fading);
        auto step = Timer::Create(20);
        // The last change may wait for its frame: the loop quits once that
        // is past.
        auto quit = Timer::Create(100);
        int steps = 0;
        step->Tick.Add([&] {
            ++steps;
            moving->SetLeft(moving->Left() + 37);
            moving->SetTop(moving->Top() + 11 * (steps % 3));
            fading->SetOpacity(1 - 0.15 * steps);
            if (steps == 6) {
                step->Stop();
                quit->Start();
            }
        });
        quit->Tick.Add([&] {
            quit->Stop();
            PushQuit();
        });
        step->Start();
        RunRescued();
        EXPECT_FALSE(stage->Dirty());
        ASSERT_EQ(stage->StageWidth(), width);
        ASSERT_EQ(stage->StageHeight(), height);
        OtherX11Client::Sync(window->Handle());

        auto shown = MakeTarget(width, height);
        ASSERT_TRUE(other.ReadWindow(xid, shown.get()));
        auto whole = MakeTarget(width, height);
        SdlStageRenderer(whole.get()).RenderWhole(*stage);
        EXPECT_EQ(DifferingPixels(shown.get(), whole.get()), 0);
        // Where the box is now, and where it started.
        EXPECT_NE(PixelAt(shown.get(), 332, 200), PixelAt(shown.get(), 110, 150)) << "the box moved";
    }

    // A black canvas on the stage that hears the pointer.
    std::shared_ptr<Canvas> AddTarget(double left, double top, double width, double height)
    {
        auto target = Canvas::Create();
        target->SetBackground(std::make_shared<SolidColorBrush>(Colors::Black));
        target->SetPosition(left, top);
        target->SetWidth(width);
        target->SetHeight(height);
        stage->AddChild(target);
        return target;
    }

    std::shared_ptr<Stage> stage = Stage::Create(800, 600);
    std::unique_ptr<SdlWindow> window;
    OtherX11Client other;
    unsigned long xid = 0;
    std::thread rescue;
    std::mutex rescueMutex;
    std::condition_variable rescueCall;
    bool stopRescue = false;
    std::atomic<bool> rescued{false};
};

// Both without SDL: a test of SDL's own ways would prove nothing of ours.
TEST_F(SdlWindowOnX11Test, WaitsOnTheDisplayItselfAndSharesItsPixels)
{
    EXPECT_TRUE(SdlEventWait(window->Handle()).OwnWait());
    EXPECT_TRUE(SdlWindowPixels(window->Handle()).SharedWithServer());
}

// Frames drawn only where something changed, and only those parts put on
// the screen without waiting for the server: the window shows what the whole
// scene drawn at once looks like.
TEST_F(SdlWindowOnX11Test, TheWindowShowsWhatAWholeRedrawDraws) { ExpectChangesShownAsAWholeRedraw(800, 600); }

// The same once the window was given another size, and its pixels another
// image to be shared in.
TEST_F(SdlWindowOnX11Test, AResizedWindowShowsWhatAWholeRedrawDraws)
{
    SDL_SetWindowSize(window->Handle(), 900, 500);
    ExpectChangesShownAsAWholeRedraw(900, 500);
}

// No timer runs and nothing is drawn: the loop sleeps with no time limit.
TEST_F(SdlWindowOnX11Test, AnEventPushedFromAnotherThreadWakesTheLoop)
{
    std::thread pusher([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        SDL_Event e{};
        e.type = SDL_QUIT;
        SdlEventWait::Push(e);
    });
    RunRescued();
    pusher.join();
}

TEST_F(SdlWindowOnX11Test, ASoundThatEndsWakesTheLoop)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<unsigned char> wav;
    auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            wav.push_back((v >> (8 * i)) & 0xFF);
    };
    // A tenth of a second of 16-bit mono silence.
    const std::uint32_t rate = 22050, samples = rate / 10;
    for (char c : std::string("RIFF"))
        wav.push_back(c);
    put(36 + samples * 2, 4);
    for (char c : std::string("WAVEfmt "))
        wav.push_back(c);
    put(16, 4), put(1, 2), put(1, 2), put(rate, 4), put(rate * 2, 4), put(2, 2), put(16, 2);
    for (char c : std::string("data"))
        wav.push_back(c);
    put(samples * 2, 4);
    wav.resize(wav.size() + samples * 2);
    Assets::Register("test/x11-silence.wav", wav);
    auto device = SdlSoundDevice::Install();
    device->FinishOpening();
    ASSERT_TRUE(device->IsOpen());

    // The sound starts from inside the loop, which then has nothing to do
    // until it hears that the sound ended.
    std::shared_ptr<SoundPlayback> playback;
    bool ended = false;
    auto start = Timer::Create(10);
    start->Tick.Add([&] {
        start->Stop();
        playback = device->Start("test/x11-silence.wav", 1);
        playback->Ended.Add([&] {
            ended = true;
            PushQuit();
        });
    });
    start->Start();
    RunRescued();
    EXPECT_TRUE(ended);
    playback.reset();
    Sound::SetDevice(nullptr);
    device.reset();
    unsetenv("SDL_AUDIODRIVER");
}

TEST_F(SdlWindowOnX11Test, PointerMovesFromTheDisplayAreHandledAsTheyArrive)
{
    auto target = AddTarget(100, 50, 200, 200);
    std::vector<std::string> heard;
    std::atomic<std::size_t> heardCount{0};
    target->MouseMove.Add([&](const MouseEventArgs& e) {
        Point p = e.GetPosition(target);
        heard.push_back(std::to_string(int(p.X)) + "," + std::to_string(int(p.Y)));
        if (++heardCount == 3)
            PushQuit();
    });
    // Each move waits for the one before to be heard: every one of them
    // wakes the sleeping loop by itself.
    std::thread user([&, xid = xid] {
        OtherX11Client user;
        for (int i = 0; i < 3 && user.Connected(); ++i) {
            for (int wait = 0; wait < 100 && heardCount < std::size_t(i); ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            user.MovePointer(xid, 150 + 10 * i, 100 + 20 * i);
        }
    });
    RunRescued();
    user.join();
    EXPECT_EQ(heard, (std::vector<std::string>{"50,50", "60,70", "70,90"}));
}

// A pointer pressed on the window's right edge, carried out of the window and
// back, then let go (xdotool, as a user's mouse): the window follows it
// outside while the button is held, at the positions the display gives, not
// pinned to the window's edge.
TEST_F(SdlWindowOnX11Test, APressedPointerIsFollowedOutOfTheWindowAndBack)
{
    if (std::system("command -v xdotool >/dev/null") != 0)
        GTEST_SKIP() << "no xdotool";
    auto target = AddTarget(700, 50, 100, 200);
    std::vector<std::string> heard;
    auto hear = [&](const char* what, const MouseEventArgs& e) {
        Point p = e.GetPosition(target);
        heard.push_back(std::string(what) + " " + std::to_string(int(p.X)) + "," + std::to_string(int(p.Y)));
    };
    target->MouseLeftButtonDown.Add([&](const MouseEventArgs& e) { hear("down", e); });
    target->MouseMove.Add([&](const MouseEventArgs& e) { hear("move", e); });
    target->MouseLeave.Add([&](const MouseEventArgs&) { heard.push_back("leave"); });
    target->MouseLeftButtonUp.Add([&](const MouseEventArgs& e) {
        hear("up", e);
        PushQuit();
    });
    std::thread user([xid = xid] {
        std::string w = std::to_string(xid);
        std::string moves = "xdotool mousemove --window " + w + " 750 100 sleep 0.2 mousedown 1 sleep 0.2 " +
                            "mousemove --window " + w + " 888 100 sleep 0.2 mousemove --window " + w +
                            " 760 120 sleep 0.2 mouseup 1";
        [[maybe_unused]] int done = std::system(moves.c_str());
    });
    RunRescued();
    user.join();
    EXPECT_EQ(heard, (std::vector<std::string>{"move 50,50", "down 50,50", "leave", "move 60,70", "up 60,70"}));
}
