#include "platform/sdl/SdlWindow.h"
#include "platform/EventLoop.h"
#include "platform/Stage.h"
#include "platform/Timer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

// The window loop on SDL's offscreen video driver: no display needed, the
// events are pushed as a window system would send them.
class SdlWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        EventLoop::Reset();
        window = std::make_unique<SdlWindow>(stage);
    }

    void TearDown() override
    {
        window.reset();
        EventLoop::Reset();
    }

    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

    static void PushButton(Uint32 type, Uint8 button, int x, int y)
    {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }

    static void PushMotion(int x, int y)
    {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        Push(e);
    }

    static void PushQuit()
    {
        SDL_Event e{};
        e.type = SDL_QUIT;
        Push(e);
    }

    std::shared_ptr<Stage> stage = Stage::Create(800, 600);
    std::unique_ptr<SdlWindow> window;
};

TEST_F(SdlWindowTest, LeftButtonAndMotionReachTheElementUnderThePointer)
{
    auto target = Canvas::Create();
    target->SetBackground(std::make_shared<SolidColorBrush>(Colors::Black));
    target->SetLeft(100);
    target->SetTop(50);
    target->SetWidth(40);
    target->SetHeight(40);
    stage->AddChild(target);
    std::vector<std::string> heard;
    auto note = [&](const char* what) {
        return [&heard, what, weak = std::weak_ptr(target)](const MouseEventArgs& e) {
            Point p = e.GetPosition(weak.lock());
            heard.push_back(std::string(what) + " " + std::to_string(int(p.X)) + "," + std::to_string(int(p.Y)));
        };
    };
    target->MouseMove.Add(note("move"));
    target->MouseLeftButtonDown.Add(note("down"));
    target->MouseLeftButtonUp.Add(note("up"));

    PushMotion(110, 60);
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 111, 61);
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 112, 62);
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 112, 62);
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 113, 63);
    PushMotion(300, 300);
    PushQuit();
    EXPECT_EQ(window->Run(), 0);
    EXPECT_EQ(heard, (std::vector<std::string>{"move 10,10", "down 11,11", "up 13,13"}));
}

TEST_F(SdlWindowTest, RealTimeDrivesTheTimers)
{
    auto timer = Timer::Create(20);
    int ticks = 0;
    std::uint64_t started = SDL_GetTicks64();
    timer->Tick.Add([&] {
        if (++ticks == 3) {
            timer->Stop();
            PushQuit();
        }
    });
    timer->Start();
    window->Run();
    EXPECT_EQ(ticks, 3);
    EXPECT_GE(SDL_GetTicks64() - started, 60u);
    EXPECT_GE(EventLoop::Instance().Now(), 60);
}

// A tick that holds the loop for a second and a half stands for a stopped
// process: afterwards the 33 ms timer catches up by a quarter of a second at
// most, not by the 45 ticks it missed.
TEST_F(SdlWindowTest, AfterAStallTheTimersAreNotReplayedAllAtOnce)
{
    auto timer = Timer::Create(33);
    std::vector<std::uint64_t> ticks;
    std::uint64_t stallEnded = 0;
    timer->Tick.Add([&] {
        ticks.push_back(SDL_GetTicks64());
        if (ticks.size() == 2) {
            SDL_Delay(1500);
            stallEnded = SDL_GetTicks64();
        }
        if (stallEnded && SDL_GetTicks64() - stallEnded > 200) {
            timer->Stop();
            PushQuit();
        }
    });
    timer->Start();
    window->Run();
    // Within 100 ms of the stall's end: the 7 or 8 ticks of the quarter of a
    // second made up at once, then at most 4 in real time (a loaded machine
    // may hold the burst itself up for a while).
    auto burst = std::count_if(ticks.begin() + 2, ticks.end(), [&](auto t) { return t - stallEnded < 100; });
    EXPECT_LE(burst, 12) << "ticks replayed at once after the stall";
    EXPECT_GE(burst, 7) << "a quarter of a second is made up at once";
}

TEST_F(SdlWindowTest, ResizingTheWindowResizesTheStage)
{
    int resized = 0;
    stage->Resized.Add([&] { ++resized; });
    SDL_SetWindowSize(window->Handle(), 640, 480);
    PushQuit();
    window->Run();
    EXPECT_EQ(stage->StageWidth(), 640);
    EXPECT_EQ(stage->StageHeight(), 480);
    EXPECT_GE(resized, 1);
}

TEST_F(SdlWindowTest, DrawsTheStageIntoTheWindow)
{
    auto box = Rectangle::Create();
    box->SetFill(std::make_shared<SolidColorBrush>(Colors::Black));
    box->SetWidth(10);
    box->SetHeight(10);
    stage->AddChild(box);
    PushQuit();
    window->Run();
    EXPECT_FALSE(stage->Dirty());
    SDL_Surface* surface = SDL_GetWindowSurface(window->Handle());
    ASSERT_NE(surface, nullptr);
    Uint8 r, g, b;
    SDL_GetRGB(*static_cast<Uint32*>(surface->pixels), surface->format, &r, &g, &b);
    EXPECT_EQ(r + g + b, 0);
}
