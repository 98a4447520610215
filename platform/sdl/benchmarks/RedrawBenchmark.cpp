// One frame of the game's table on the software renderer: the felt of 768
// tiles under a clipped 800 by 600 canvas and 52 cards dealt into eight
// columns, drawn whole, and drawn while one card follows the pointer.
#include "platform/Assets.h"
#include "platform/Element.h"
#include "platform/Stage.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlStageRenderer.h"
#include "tests/platform/SceneBuilders.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {
const std::string Cards = "assets/Orrendale.Lumivex.Cards/";

struct Table {
    std::shared_ptr<Stage> stage = Stage::Create(800, 600);
    std::shared_ptr<Canvas> pictures = Canvas::Create();
    std::vector<std::shared_ptr<Canvas>> cards;
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface{
        SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_RGB888), &SDL_FreeSurface};
    std::unique_ptr<SdlStageRenderer> renderer;

    Table()
    {
        RegisterEmbeddedAssets();
        SdlFonts::InstallMeasurer();
        auto game = Canvas::Create();
        game->SetWidth(800);
        game->SetHeight(600);
        game->SetClipToBounds(true);
        stage->AddChild(game);
        auto felt = Canvas::Create();
        for (int column = 0; column < 32; ++column)
            for (int row = 0; row < 24; ++row)
                felt->AddChild(Picture(Cards + "felt.png", column * 64, row * 64, 64, 64));
        game->AddChild(felt);
        game->AddChild(pictures);
        // Invisible hit areas above the pictures, as the card table keeps them.
        auto hits = Canvas::Create();
        game->AddChild(hits);
        for (int i = 0, face = 1; i < 8; ++i)
            for (int j = 0; j < (i < 4 ? 7 : 6); ++j, ++face) {
                auto card = Canvas::Create();
                card->SetWidth(72);
                card->SetHeight(96);
                card->SetLeft(24 + 96 * i);
                card->SetTop(192 + 20 * j);
                auto back = Picture(Cards + "b1fv.png", 0, 0, 71, 96);
                back->SetVisibility(1);
                card->AddChild(back);
                card->AddChild(Picture(Cards + "_" + std::to_string(face) + ".png", 0, 0, 72, 96));
                pictures->AddChild(card);
                cards.push_back(card);
                hits->AddChild(Box(Colors::White, card->Left(), card->Top(), 72, 96, 0));
            }
        renderer = std::make_unique<SdlStageRenderer>(surface.get());
        renderer->Render(*stage);
    }
};

void FullRedraw(benchmark::State& state)
{
    Table table;
    for (auto _ : state) {
        table.renderer->Invalidate();
        benchmark::DoNotOptimize(table.renderer->Render(*table.stage).size());
    }
}
BENCHMARK(FullRedraw)->Unit(benchmark::kMillisecond);

void DragFrame(benchmark::State& state)
{
    Table table;
    // The bottom card of the first column is lifted (brought to the top) and
    // then follows the pointer a few pixels per frame across the table.
    auto card = table.cards[6];
    table.pictures->AddChild(card);
    table.renderer->Render(*table.stage);
    double startX = card->Left(), startY = card->Top();
    int step = 0;
    for (auto _ : state) {
        step = (step + 1) % 100;
        card->SetLeft(startX + 6 * step);
        card->SetTop(startY - 1.5 * step);
        benchmark::DoNotOptimize(table.renderer->Render(*table.stage).size());
    }
}
BENCHMARK(DragFrame)->Unit(benchmark::kMillisecond);

void LiftCard(benchmark::State& state)
{
    Table table;
    // Bringing a card to the top changes the drawing order of all cards
    // after it: the frame of the lift itself.
    for (auto _ : state) {
        table.pictures->AddChild(table.pictures->Children().front());
        benchmark::DoNotOptimize(table.renderer->Render(*table.stage).size());
    }
}
BENCHMARK(LiftCard)->Unit(benchmark::kMillisecond);
} // namespace
