// Frames of the real application on the software renderer, each as the
// window loop runs it: virtual time or the pointer moves on, then the stage is
// drawn if something visible changed. The menu turning its carousel, a timer
// tick in a game while the hidden menu's carousel goes on turning, a card
// dragged across the table (with its frames, and the moves alone), and a
// whole frame drawn from scratch.
#include "app/ApplicationSprite.h"
#include "game/GameMenu.h"
#include "game/TessalineCanvas.h"
#include "platform/Assets.h"
#include "platform/Headless.h"
#include "platform/Random.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlStageRenderer.h"
#include "toolkit/Timings.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {
struct Game {
    HeadlessDriver driver;
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface{
        SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_RGB888), &SDL_FreeSurface};
    std::unique_ptr<SdlStageRenderer> renderer;
    std::shared_ptr<ApplicationSprite> entry;

    Game()
    {
        RegisterEmbeddedAssets();
        SdlFonts::InstallMeasurer();
        Random::UseSeed(3);
        renderer = std::make_unique<SdlStageRenderer>(surface.get());
        entry = ApplicationSprite::CreateOn(driver.Stage());
        // The menu has slid in and the pointer rests off the window.
        driver.Advance(2000);
        Frame();
    }
    ~Game() { Random::Unseeded(); }

    void Deal()
    {
        entry->Content()->Menu()->Options.At(0)->Click();
        driver.Advance(3000);
        Frame();
    }

    // What the window does once input or a timer changed the stage.
    std::size_t Frame()
    {
        auto& stage = *driver.Stage();
        if (!stage.Dirty())
            return 0;
        return renderer->Render(stage).size();
    }
};

// The window sleeps between frames while other programs run, so a frame
// finds little of its memory in the caches: the cold runs write over a
// buffer larger than the last-level cache before each step, untimed.
class Cold {
public:
    explicit Cold(bool on) : buffer_(on ? 64 << 20 : 0) {}
    void Before(benchmark::State& state)
    {
        if (buffer_.empty())
            return;
        state.PauseTiming();
        for (std::size_t i = 0; i < buffer_.size(); i += 64)
            buffer_[i] = char(buffer_[i] + 1);
        benchmark::ClobberMemory();
        state.ResumeTiming();
    }

private:
    std::vector<char> buffer_;
};

void TurnCarousel(benchmark::State& state, bool cold)
{
    Game game;
    Cold caches(cold);
    for (auto _ : state) {
        caches.Before(state);
        game.driver.Advance(Timings::CarouselStepMs);
        benchmark::DoNotOptimize(game.Frame());
    }
}
void MenuCarouselFrame(benchmark::State& state) { TurnCarousel(state, false); }
BENCHMARK(MenuCarouselFrame)->Unit(benchmark::kMicrosecond);
void ColdMenuCarouselFrame(benchmark::State& state) { TurnCarousel(state, true); }
BENCHMARK(ColdMenuCarouselFrame)->Unit(benchmark::kMicrosecond)->Iterations(300);

void HiddenCarouselTick(benchmark::State& state)
{
    Game game;
    game.Deal();
    for (auto _ : state) {
        game.driver.Advance(Timings::CarouselStepMs);
        benchmark::DoNotOptimize(game.Frame());
    }
}
BENCHMARK(HiddenCarouselTick)->Unit(benchmark::kMicrosecond);

// The first column's exposed card, taken by its middle and carried round a
// small circle, one pointer move per step; with a frame drawn after each
// move, or with only what the move itself does (hit testing, the handlers,
// the scene's changes), its damage dropped undrawn.
void CarryCard(benchmark::State& state, bool draw, bool cold = false)
{
    Game game;
    game.Deal();
    Cold caches(cold);
    const double x = 24 + 36, y = 192 + 6 * 20 + 48;
    game.driver.Move(x, y);
    game.driver.Press(x, y);
    int step = 0;
    for (auto _ : state) {
        caches.Before(state);
        double angle = 2 * M_PI * (++step % 40) / 40;
        game.driver.Move(x + 40 * std::cos(angle), y + 40 * std::sin(angle));
        if (draw)
            benchmark::DoNotOptimize(game.Frame());
        else
            benchmark::DoNotOptimize(game.driver.Stage()->TakeFrame());
    }
    game.driver.Release(x, y);
}

void DragFrameInGame(benchmark::State& state) { CarryCard(state, true); }
BENCHMARK(DragFrameInGame)->Unit(benchmark::kMicrosecond);

void DragMoveInGame(benchmark::State& state) { CarryCard(state, false); }
BENCHMARK(DragMoveInGame)->Unit(benchmark::kMicrosecond);

void ColdDragFrameInGame(benchmark::State& state) { CarryCard(state, true, true); }
BENCHMARK(ColdDragFrameInGame)->Unit(benchmark::kMicrosecond)->Iterations(300);
void ColdDragMoveInGame(benchmark::State& state) { CarryCard(state, false, true); }
BENCHMARK(ColdDragMoveInGame)->Unit(benchmark::kMicrosecond)->Iterations(300);

void WholeFrameInGame(benchmark::State& state)
{
    Game game;
    game.Deal();
    for (auto _ : state) {
        game.renderer->Invalidate();
        benchmark::DoNotOptimize(game.renderer->Render(*game.driver.Stage()).size());
    }
}
BENCHMARK(WholeFrameInGame)->Unit(benchmark::kMicrosecond);
} // namespace
