#include "Screenshots.h"

#include "app/ApplicationSprite.h"
#include "cards/Card.h"
#include "cards/CardInfo.h"
#include "cards/CardStack.h"
#include "game/GameMenu.h"
#include "game/TessalineCanvas.h"
#include "game/TessalineGame.h"
#include "platform/Headless.h"
#include "platform/Random.h"
#include "platform/TextMetrics.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlStageRenderer.h"
#include "toolkit/SimpleCarouselControl.h"
#include "toolkit/Timings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

using namespace Screenshots;

namespace {
constexpr int SlideMs = 31 * Timings::TweenStepMs;
const std::string Cards = "assets/Orrendale.Lumivex.Cards/";

SurfacePtr Decoded(const std::string& path)
{
    const Asset* a = Assets::Find(path);
    SDL_Surface* s = IMG_Load_RW(SDL_RWFromConstMem(a->Bytes.data(), int(a->Bytes.size())), 1);
    SurfacePtr argb(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0), &SDL_FreeSurface);
    SDL_FreeSurface(s);
    return argb;
}

// The colour under black laid on at the given opacity.
Rgb Darkened(Rgb c, double opacity)
{
    auto d = [opacity](int v) { return static_cast<int>(std::lround(v * (1 - opacity))); };
    return {d(c.R), d(c.G), d(c.B)};
}

// Blending rounds its own way; a step either side is the same colour.
void ExpectNear(Rgb actual, Rgb expected, const std::string& where)
{
    EXPECT_NEAR(actual.R, expected.R, 2) << where << ": " << actual << " for " << expected;
    EXPECT_NEAR(actual.G, expected.G, 2) << where << ": " << actual << " for " << expected;
    EXPECT_NEAR(actual.B, expected.B, 2) << where << ": " << actual << " for " << expected;
}

bool IsWhitish(Rgb c) { return c.R > 220 && c.G > 220 && c.B > 220; }

// The borders' rows: black at A(i) / 2 / 255, A(i) = 255 (40 - i) / 40 cut down.
double BorderOpacity(int row) { return (255 * (40 - row) / 40) / 2.0 / 255; }
} // namespace

// The whole application drawn by the desktop's software renderer, as the
// window shows it at 800 by 600.
class ApplicationScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterEmbeddedAssets();
        SdlFonts::InstallMeasurer();
        Random::UseSeed(3);
        felt = Decoded(Cards + "felt.png");
        entry = ApplicationSprite::CreateOn(driver.Stage());
    }
    void TearDown() override
    {
        TextMetrics::SetMeasurer(nullptr);
        Random::Unseeded();
    }

    SDL_Surface* Render()
    {
        renderer.Render(*driver.Stage());
        return surface.get();
    }
    Rgb Felt(int x, int y) const { return PixelAt(felt.get(), x % 64, y % 64); }

    HeadlessDriver driver;
    SurfacePtr surface = MakeTarget(800, 600);
    SdlStageRenderer renderer{surface.get()};
    SurfacePtr felt{nullptr, &SDL_FreeSurface};
    std::shared_ptr<ApplicationSprite> entry;
};

TEST_F(ApplicationScreenshotTest, StartScreenShowsTheMenuOverTheFeltBetweenTheBands)
{
    driver.Advance(SlideMs);
    auto* s = Render();
    Save(s, "start-screen");

    // The open felt below the menu, and the bottom band darkest at the edge.
    for (auto [x, y] : {std::pair{400, 500}, {20, 450}, {790, 550}})
        EXPECT_EQ(PixelAt(s, x, y), Felt(x, y)) << x << ", " << y;
    for (int row : {0, 19, 39})
        ExpectNear(PixelAt(s, 100, 599 - row), Darkened(Felt(100, 599 - row), BorderOpacity(row)),
                   "bottom band row " + std::to_string(row));

    // The menu's shade, half black over the top 400 pixels, over the top band.
    ExpectNear(PixelAt(s, 100, 100), Darkened(Felt(100, 100), 0.5), "shade");
    ExpectNear(PixelAt(s, 100, 10), Darkened(Darkened(Felt(100, 10), BorderOpacity(10)), 0.5), "shade on the top band");
    // Its fading rows: row i of 40 at A(i) / 255 of the half.
    ExpectNear(PixelAt(s, 100, 420), Darkened(Felt(100, 420), 0.5 * (255 * 20 / 40) / 255.0), "fading row 20");

    // The prompt in white across the middle, in rows 184 to 244, nowhere else.
    int promptPixels = 0, strayPixels = 0;
    for (int y = 150; y < 290; ++y)
        for (int x = 150; x < 600; ++x) {
            bool white = IsWhitish(PixelAt(s, x, y));
            (y >= 184 && y < 244 ? promptPixels : strayPixels) += white;
        }
    EXPECT_GT(promptPixels, 500);
    EXPECT_EQ(strayPixels, 0);

    // The preview picture where the carousel has turned its entry to.
    auto target = entry->Content()->Menu()->Carousel()->Overlay()->Children().back();
    Point centre = target->PositionOnStage();
    int cx = static_cast<int>(centre.X + target->Width() / 2), cy = static_cast<int>(centre.Y + target->Height() / 2);
    EXPECT_GT(cx, 600);
    int differing = 0;
    for (int dy = -20; dy <= 20; dy += 5)
        for (int dx = -30; dx <= 30; dx += 5)
            differing += PixelAt(s, cx + dx, cy + dy) != Darkened(Felt(cx + dx, cy + dy), 0.5);
    EXPECT_GT(differing, 9 * 13 * 3 / 4) << "no picture around " << cx << ", " << cy;
}

TEST_F(ApplicationScreenshotTest, DealtGameShowsTheCardsAtTheirPlacesAndNoShade)
{
    entry->Content()->Menu()->Options.At(0)->Click();
    driver.Advance(SlideMs);
    auto game = std::dynamic_pointer_cast<TessalineGame>(
        std::dynamic_pointer_cast<Panel>(entry->Content()->Children().at(2))->Children().at(0));
    ASSERT_TRUE(game);
    auto* s = Render();
    Save(s, "dealt-game");

    // The menu has gone: felt under the top band alone.
    for (auto [x, y] : {std::pair{100, 100}, {400, 450}, {790, 180}})
        EXPECT_EQ(PixelAt(s, x, y), Felt(x, y)) << x << ", " << y;
    ExpectNear(PixelAt(s, 100, 10), Darkened(Felt(100, 10), BorderOpacity(10)), "top band");
    ExpectNear(PixelAt(s, 100, 599), Darkened(Felt(100, 599), BorderOpacity(0)), "bottom band");

    // Every column's top card, face up at (24 + 96 i, 192 + 20 j), pixel for
    // pixel where its face is opaque; and the empty-stack picture of a cell
    // and of a foundation, laid over the felt.
    auto expectPicture = [&](const std::string& path, int left, int top, bool overFelt) {
        auto picture = Decoded(path);
        int checked = 0;
        for (int y = 0; y < picture->h; y += 4)
            for (int x = 0; x < picture->w; x += 4) {
                int a = AlphaAt(picture.get(), x, y);
                if (a < 255 && !overFelt)
                    continue;
                Rgb p = PixelAt(picture.get(), x, y);
                Rgb under = Felt(left + x, top + y);
                auto blend = [a](int over, int below) { return (over * a + below * (255 - a) + 127) / 255; };
                Rgb expected{blend(p.R, under.R), blend(p.G, under.G), blend(p.B, under.B)};
                Rgb actual = PixelAt(s, left + x, top + y);
                if (a == 255 ? actual != p
                             : std::abs(actual.R - expected.R) + std::abs(actual.G - expected.G) +
                                       std::abs(actual.B - expected.B) >
                                   6) {
                    ADD_FAILURE() << path << " at " << left + x << ", " << top + y << ": " << actual << " for "
                                  << expected;
                    return;
                }
                ++checked;
            }
        EXPECT_GT(checked, 100) << path;
    };
    for (int i = 0; i < TessalineGame::Columns; ++i) {
        auto cards = game->PlayStacks->At(i)->Cards;
        int j = cards->Count() - 1;
        expectPicture(CardInfo::FacePath(cards->At(j)->Info->ResourceIndex()), 24 + 96 * i, 192 + 20 * j, false);
    }
    expectPicture(Cards + "wendrel_empty.png", 24, 48, true);
    expectPicture(Cards + "wendrel_empty.png", 704, 48, true);
}

// The real game played at random, with time going on between: each frame,
// drawn only where damaged, is the frame drawn whole.
TEST_F(ApplicationScreenshotTest, EveryFrameOfARandomGameMatchesAWholeRedraw)
{
    std::mt19937 random(5);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    auto whole = MakeTarget(800, 600);
    SdlStageRenderer plain(whole.get());
    int frames = 0;
    auto expectWhole = [&](const std::string& what) {
        Render();
        plain.RenderWhole(*driver.Stage());
        ++frames;
        ASSERT_EQ(DifferingPixels(surface.get(), whole.get()), 0) << what << ", frame " << frames;
    };
    // A card's place in a column, where a drag can start.
    auto cardPlace = [&] { return Point{24 + 96.0 * pick(8) + 36, 192 + 20.0 * pick(7) + 10}; };

    expectWhole("start");
    driver.Advance(SlideMs / 2);
    expectWhole("menu sliding in");
    entry->Content()->Menu()->Options.At(0)->Click();
    for (int step = 0; step < 120 && !HasFatalFailure(); ++step) {
        switch (pick(4)) {
        case 0:
            driver.Advance(Timings::TweenStepMs * (1 + pick(20)));
            expectWhole("time");
            break;
        case 1: {
            Point from = cardPlace();
            driver.Move(from.X, from.Y);
            driver.Press(from.X, from.Y);
            expectWhole("press");
            for (int n = 1 + pick(6); n > 0 && !HasFatalFailure(); --n) {
                driver.Move(pick(800), pick(600));
                driver.Advance(pick(3) * Timings::TweenStepMs);
                expectWhole("drag");
            }
            driver.Release(pick(800), pick(600));
            expectWhole("drop");
            break;
        }
        case 2:
            driver.Click(pick(800), pick(600));
            expectWhole("click");
            break;
        default:
            driver.Move(pick(800), pick(600));
            expectWhole("hover");
            break;
        }
    }
}
