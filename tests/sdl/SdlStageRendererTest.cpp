/*
 * Draws small scenes of canvases, boxes, pictures and labels through SdlStageRenderer and checks
 * the pixels that come out. The fixture first registers pictures and a text measurer; a test then
 * adds elements to the stage, renders, and reads colours back from the surface the renderer draws
 * into. Scenes with a known result are checked pixel by pixel, mostly at the edges of shapes.
 * Partial redraws are checked by changing a scene between frames and comparing the surface with
 * one on which the same stage was drawn whole. ChangeAtRandom does this for long random sequences
 * and takes the drawing step as a callback, so that two ways of delivering a frame share it.
 */
#include "Screenshots.h"
#include "tests/platform/SceneBuilders.h"

#include "platform/Element.h"
#include "platform/Stage.h"
#include "platform/TextMetrics.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlStageRenderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace Screenshots;

namespace {
constexpr Rgb White{255, 255, 255};
constexpr Rgb Red{255, 0, 0};
constexpr Rgb Green{0, 255, 0};
constexpr Rgb Blue{0, 0, 255};

std::shared_ptr<SolidColorBrush> Brush(Color c) { return std::make_shared<SolidColorBrush>(c); }

// No width or height is set, so the label takes its size from its text. Without border and
// background only the glyphs mark the stage, which lets tests look for ink by colour.
std::shared_ptr<TextBox> Label(const std::string& text, double x, double y)
{
    auto t = TextBox::Create();
    t->SetText(text);
    t->SetFontSize(21);
    t->SetLeft(x);
    t->SetTop(y);
    t->SetBorderThickness(0);
    t->SetTransparentBackground(true);
    return t;
}

// Grey levels are within one step of each other (rounding of the blend).
void ExpectGrey(const Rgb& c, int level)
{
    EXPECT_NEAR(c.R, level, 1) << c;
    // Green and blue are held to red, not to the level: a rounding step shared by all three
    // channels passes, while a tint of a single step fails.
    EXPECT_EQ(c.R, c.G) << c;
    EXPECT_EQ(c.G, c.B) << c;
}
} // namespace

class SdlStageRendererTest : public ::testing::Test {
protected:
    static constexpr int W = 200, H = 150;

    void SetUp() override
    {
        // Must come before a test makes its labels, whose size depends on measured text. TearDown
        // takes the measurer out again because it is global and would outlast the test.
        SdlFonts::InstallMeasurer();
        // A 4 by 4 picture, red on the left and green on the right.
        auto halves = MakeSurface(4, 4);
        FillRect(halves.get(), {0, 0, 2, 4}, 255, 0, 0);
        FillRect(halves.get(), {2, 0, 2, 4}, 0, 255, 0);
        RegisterPng("test/halves.png", halves.get());
        // A 2 by 2 picture: one opaque blue pixel, one half-transparent black, two clear.
        auto spots = MakeSurface(2, 2);
        // The whole picture is cleared first and single pixels are set over it, so the bottom row
        // is what stays clear.
        FillRect(spots.get(), {0, 0, 2, 2}, 0, 0, 0, 0);
        FillRect(spots.get(), {0, 0, 1, 1}, 0, 0, 255);
        FillRect(spots.get(), {1, 0, 1, 1}, 0, 0, 0, 128);
        RegisterPng("test/spots.png", spots.get());
        // An 8 by 10 card: opaque in the middle, a see-through edge down its
        // right side and clear corners.
        auto card = MakeSurface(8, 10);
        FillRect(card.get(), {0, 0, 8, 10}, 250, 240, 10);
        FillRect(card.get(), {7, 0, 1, 10}, 40, 40, 40, 100);
        // The corners come last: the edge fill above also covers the two right-hand ones and would
        // leave them see-through instead of clear.
        for (int x : {0, 7})
            for (int y : {0, 9})
                FillRect(card.get(), {x, y, 1, 1}, 0, 0, 0, 0);
        RegisterPng("test/card.png", card.get());
    }

    void TearDown() override { TextMetrics::SetMeasurer(nullptr); }

    // Random changes to a scene on the stage; after each few, frame() draws
    // into surface, which must then show what a full redraw gives.
    void ChangeAtRandom(const std::function<void()>& frame);

    // The surface stays owned by the fixture, so the pointer is good only until a test replaces
    // it. The redrawn areas that the renderer returns are dropped here; tests that need them call
    // the renderer themselves.
    SDL_Surface* Render()
    {
        renderer.Render(*stage);
        return surface.get();
    }

    // The order of these members matters: the renderer is built from the surface's pointer, so the
    // surface has to be declared before it, and is then also destroyed after it.
    std::shared_ptr<Stage> stage = Stage::Create(W, H);
    SurfacePtr surface = MakeTarget(W, H);
    SdlStageRenderer renderer{surface.get()};
};

TEST_F(SdlStageRendererTest, EmptyStageIsWhite)
{
    auto* s = Render();
    for (auto [x, y] : {std::pair{0, 0}, {W - 1, 0}, {0, H - 1}, {W - 1, H - 1}, {W / 2, H / 2}})
        EXPECT_EQ(PixelAt(s, x, y), White);
}

TEST_F(SdlStageRendererTest, HalfOpaqueBlackOverWhiteIsMidGrey)
{
    stage->AddChild(Box(Colors::Black, 10, 10, 50, 40, 0.5));
    auto* s = Render();
    Save(s, "half-opaque-black");
    // The box covers columns 10 to 59 and rows 10 to 49, so these are its first and last pixels,
    // and column 60 and row 50 are the first outside. Half of 255 is 127.5, which may round either
    // way.
    ExpectGrey(PixelAt(s, 10, 10), 127);
    ExpectGrey(PixelAt(s, 59, 49), 127);
    EXPECT_EQ(PixelAt(s, 60, 49), White);
    EXPECT_EQ(PixelAt(s, 59, 50), White);
}

TEST_F(SdlStageRendererTest, OpacityMultipliesDownTheTreeAndFillsIgnoreAlpha)
{
    struct Case {
        double outer, inner;
        int grey;
    };
    // The expected grey is 255 * (1 - outer * inner): 0.5 and 0.5 leave a quarter of black, 255 *
    // 0.75 = 191, the same as 0.25 and 1.
    for (const auto& c : std::vector<Case>{{1, 1, 0}, {0.5, 1, 127}, {0.5, 0.5, 191}, {0.25, 1, 191}, {1, 0.1, 229}}) {
        stage = Stage::Create(W, H);
        auto outer = Canvas::Create();
        outer->SetOpacity(c.outer);
        // A fill's own alpha is ignored: translucency comes from opacity alone.
        outer->AddChild(Box(0x10000000u, 20, 20, 30, 30, c.inner));
        stage->AddChild(outer);
        // The one renderer now gets a different stage in each round, so the frame is asked for
        // afresh and does not lean on what the last round drew.
        renderer.Invalidate();
        SCOPED_TRACE(testing::Message() << c.outer << " x " << c.inner);
        ExpectGrey(PixelAt(Render(), 30, 30), c.grey);
    }
}

TEST_F(SdlStageRendererTest, PictureIsStretchedFromItsTopLeftCorner)
{
    // 4 by 4 stretched to 40 by 20: each half is 20 columns wide.
    stage->AddChild(Picture("test/halves.png", 10, 10, 40, 20));
    // Not stretched: its natural 4 by 4.
    auto natural = Image::Create("test/halves.png");
    natural->SetLeft(100);
    natural->SetTop(100);
    stage->AddChild(natural);
    auto* s = Render();
    Save(s, "stretched-picture");
    // The stretched picture covers columns 10 to 49 and rows 10 to 29, with red giving way to
    // green at column 30. The pairs of checks sit on both sides of that seam and of the outer
    // edges.
    EXPECT_EQ(PixelAt(s, 10, 10), Red);
    EXPECT_EQ(PixelAt(s, 29, 29), Red);
    EXPECT_EQ(PixelAt(s, 30, 10), Green);
    EXPECT_EQ(PixelAt(s, 49, 29), Green);
    EXPECT_EQ(PixelAt(s, 50, 10), White);
    EXPECT_EQ(PixelAt(s, 10, 30), White);
    EXPECT_EQ(PixelAt(s, 9, 9), White);
    // At its natural size the picture spans 100 to 103 both ways: two red columns, two green ones,
    // and white again from 104.
    EXPECT_EQ(PixelAt(s, 101, 103), Red);
    EXPECT_EQ(PixelAt(s, 102, 103), Green);
    EXPECT_EQ(PixelAt(s, 104, 100), White);
    EXPECT_EQ(PixelAt(s, 100, 104), White);
}

TEST_F(SdlStageRendererTest, APathRegisteredAgainShowsWhatItNamesNow)
{
    auto red = MakeSurface(4, 4), blue = MakeSurface(4, 4);
    FillRect(red.get(), {0, 0, 4, 4}, 255, 0, 0);
    FillRect(blue.get(), {0, 0, 4, 4}, 0, 0, 255);
    RegisterPng("test/repainted.png", red.get());
    stage->AddChild(Picture("test/repainted.png", 0, 0, 40, 40));
    EXPECT_EQ(PixelAt(Render(), 20, 20), Red);
    // Blue shows that the first picture is not kept for good under its path; going back to red
    // shows that the same holds for a second change.
    for (auto [picture, colour] : {std::pair{blue.get(), Blue}, {red.get(), Red}}) {
        RegisterPng("test/repainted.png", picture);
        // Only the registered picture changed, not the element that names it, and an unchanged
        // scene draws nothing. The redraw has to be asked for.
        renderer.Invalidate();
        EXPECT_EQ(PixelAt(Render(), 20, 20), colour);
    }
}

TEST_F(SdlStageRendererTest, PictureAlphaBlendsAndMultipliesWithOpacity)
{
    stage->AddChild(Picture("test/spots.png", 0, 0, 20, 20));
    auto faded = Picture("test/spots.png", 100, 0, 20, 20);
    faded->SetOpacity(0.5);
    stage->AddChild(faded);
    auto* s = Render();
    // Each of the four source pixels becomes a 10 by 10 block, and the checks read the middle of a
    // block: blue, half black, then a clear one that leaves the stage white.
    EXPECT_EQ(PixelAt(s, 5, 5), Blue);
    ExpectGrey(PixelAt(s, 15, 5), 127);
    EXPECT_EQ(PixelAt(s, 5, 15), White);
    Rgb faintBlue = PixelAt(s, 105, 5);
    EXPECT_NEAR(faintBlue.R, 127, 1);
    EXPECT_NEAR(faintBlue.G, 127, 1);
    EXPECT_EQ(faintBlue.B, 255);
    // Alpha 128 of 255 times opacity 0.5 is about a quarter of black over white, hence 191. The
    // blue block above loses half its strength, so red and green rise to 127 while blue stays at
    // 255.
    ExpectGrey(PixelAt(s, 115, 5), 191);
}

TEST_F(SdlStageRendererTest, ClipCutsAnElementAndEverythingInIt)
{
    // The clip is in the canvas's own coordinates and moves with it.
    auto clipped = Canvas::Create();
    clipped->SetLeft(20);
    clipped->SetTop(20);
    // On the stage this is columns and rows 20 to 49. The red box reaches from 10 to 109, past the
    // clip on every side, so each edge seen is the clip's and not the box's.
    clipped->SetClip(Rect{0, 0, 30, 30});
    clipped->AddChild(Box(0xFFFF0000u, -10, -10, 100, 100));
    stage->AddChild(clipped);
    // Clip to bounds: a 40 by 20 panel holding a larger picture.
    auto bounded = Canvas::Create();
    bounded->SetLeft(100);
    bounded->SetTop(20);
    // A fractional width: the panel ends at 140.7, and column 140, covered only in part, must stay
    // white. The checks below read column 139 as the last one drawn.
    bounded->SetWidth(40.7);
    bounded->SetHeight(20);
    bounded->SetClipToBounds(true);
    // Each half of the picture is 60 columns wide, so the panel, about 40 wide, shows red alone.
    bounded->AddChild(Picture("test/halves.png", 0, 0, 120, 120));
    stage->AddChild(bounded);
    auto* s = Render();
    Save(s, "clipped-canvas");
    EXPECT_EQ(PixelAt(s, 20, 20), Red);
    EXPECT_EQ(PixelAt(s, 49, 49), Red);
    EXPECT_EQ(PixelAt(s, 50, 30), White);
    EXPECT_EQ(PixelAt(s, 30, 50), White);
    EXPECT_EQ(PixelAt(s, 19, 19), White);
    EXPECT_EQ(PixelAt(s, 139, 39), Red);
    EXPECT_EQ(PixelAt(s, 140, 30), White);
    EXPECT_EQ(PixelAt(s, 120, 40), White);
}

TEST_F(SdlStageRendererTest, HiddenOrTransparentElementsDrawNothing)
{
    auto hidden = Canvas::Create();
    hidden->AddChild(Box(Colors::Black, 0, 0, 50, 50));
    // Hiding the canvas must also hide the box in it, whose own visibility is left as it was. The
    // box further down is visible but has opacity 0.
    hidden->SetVisibility(1);
    stage->AddChild(hidden);
    stage->AddChild(Box(Colors::Black, 100, 0, 50, 50, 0));
    auto* s = Render();
    EXPECT_EQ(PixelAt(s, 25, 25), White);
    EXPECT_EQ(PixelAt(s, 125, 25), White);
}

TEST_F(SdlStageRendererTest, TextIsDrawnInItsBoxAtItsMeasuredSize)
{
    auto label = Label("Marlowick", 10, 10);
    label->SetForeground(Colors::Black);
    stage->AddChild(label);
    auto boxed = Label("Moves: 0", 10, 80);
    boxed->SetBorderThickness(1);
    boxed->SetTransparentBackground(false);
    boxed->SetWidth(120);
    boxed->SetHeight(30);
    boxed->SetTextAlignment(TextAlignment::Right);
    // Added before the boxed text so that it lies under it. Against black, the white fill of the
    // text box can be told from the white stage.
    stage->AddChild(Box(Colors::Black, 0, 70, W, 50));
    stage->AddChild(boxed);
    auto* s = Render();
    Save(s, "text");

    // Where the first label put dark pixels, against its measured size.
    auto [textWidth, textHeight] = TextMetrics::Measure("Verdana", 20, "Marlowick");
    // The bounds start inside out, so the first dark pixel sets all four; if there is none, right
    // stays at -1 and the assertion below stops the test. The scan ends at row 70, where the black
    // backdrop begins.
    int left = W, right = -1, top = H, bottom = -1;
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < W; ++x)
            if (PixelAt(s, x, y).R < 128) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, 0) << "no text drawn";
    // The label stands at 10 and its text is inset by 2, which gives 12. The same inset on both
    // sides makes the label 4 wider than its text, as checked below.
    EXPECT_GE(left, 12);
    EXPECT_LE(right, 12 + int(textWidth));
    EXPECT_GE(right - left + 1, int(textWidth) - 4);
    EXPECT_GE(top, 12);
    EXPECT_LE(bottom, 12 + int(textHeight));
    EXPECT_EQ(label->Width(), textWidth + 4);

    // The second one: white box, mid-grey border, text pushed to the right.
    ExpectGrey(PixelAt(s, 10, 80), 128);
    ExpectGrey(PixelAt(s, 129, 109), 128);
    EXPECT_EQ(PixelAt(s, 11, 81), White);
    EXPECT_EQ(PixelAt(s, 130, 95), (Rgb{0, 0, 0}));
    // Only the inside of the border is searched, since a grey that rounds to 127 would count as
    // ink.
    int rightmostInk = -1;
    for (int x = 11; x < 129; ++x)
        for (int y = 81; y < 109; ++y)
            if (PixelAt(s, x, y).R < 128)
                rightmostInk = std::max(rightmostInk, x);
    EXPECT_GE(rightmostInk, 120);
    EXPECT_LE(rightmostInk, 127);
}

// A window whose pixels are laid out otherwise is drawn through a surface of
// the renderer's own: whole frames and partial ones look as on the usual one.
TEST_F(SdlStageRendererTest, DrawsIntoASurfaceOfAnotherLayout)
{
    // Five pictures of 48 make 240 columns, so the last one runs past the stage's right edge at
    // 200.
    for (int x = 0; x < 5; ++x)
        stage->AddChild(Picture("test/halves.png", x * 48, 0, 48, H));
    auto card = Picture("test/spots.png", 10, 10, 36, 48);
    stage->AddChild(card);
    stage->AddChild(Box(Colors::Black, 0, 100, W, 20, 0.5));
    auto other = MakeSurface(W, H, SDL_PIXELFORMAT_BGR888);
    // Kept through the whole loop: its first frame is a full one and the later ones follow a move,
    // while the fixture's renderer draws every frame whole for comparison.
    SdlStageRenderer otherRenderer(other.get());
    for (double left : {10.0, 120.5, 60.0}) {
        SCOPED_TRACE(left);
        card->SetLeft(left);
        otherRenderer.Render(*stage);
        renderer.RenderWhole(*stage);
        EXPECT_EQ(DifferingPixels(surface.get(), other.get()), 0);
        // The blue quarter of the card is 18 wide and 24 high from its top left corner, so a point
        // 5 in and 5 down is well inside it, also at the fractional position.
        EXPECT_EQ(PixelAt(other.get(), int(left) + 5, 15), Blue);
    }
}

TEST_F(SdlStageRendererTest, NothingChangedDrawsNothing)
{
    stage->AddChild(Box(Colors::Black, 10, 10, 50, 40));
    EXPECT_FALSE(renderer.Render(*stage).empty());
    EXPECT_TRUE(renderer.Render(*stage).empty());
}

// Each frame draws only where the picture changed; whatever the change, the
// result must be what a full redraw gives.
TEST_F(SdlStageRendererTest, PartialRedrawsMatchFullRedraws)
{
    auto table = Canvas::Create();
    table->SetWidth(W);
    table->SetHeight(H);
    table->SetClipToBounds(true);
    stage->AddChild(table);
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 4; ++y)
            table->AddChild(Picture("test/halves.png", x * 48, y * 48, 48, 48));
    std::vector<std::shared_ptr<Image>> cards;
    // Cards 36 wide stand 30 apart, so each overlaps the next, and moving one uncovers another as
    // well as the backdrop.
    for (int i = 0; i < 4; ++i) {
        cards.push_back(Picture("test/spots.png", 10 + i * 30, 40 + i * 10, 36, 48));
        table->AddChild(cards.back());
    }
    auto label = Label("Moves: 0", 5, 5);
    table->AddChild(label);
    auto shade = Box(Colors::Black, 0, 100, W, 20, 0.5);
    table->AddChild(shade);

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes build on each other in this order: the second puts the first card on top and the
    // third then drags it there. The lambdas hold the locals by reference, so they must not
    // outlive this test.
    std::vector<Change> changes{
        {"move a card a little", [&] { cards[1]->SetLeft(cards[1]->Left() + 3); }},
        {"bring a card to the top", [&] { table->AddChild(cards[0]); }},
        {"drag it across the table", [&] { cards[0]->SetLeft(150), cards[0]->SetTop(90); }},
        {"move two cards far apart", [&] { cards[2]->SetTop(0), cards[3]->SetLeft(170); }},
        {"fade a card", [&] { cards[1]->SetOpacity(0.3); }},
        {"hide the shade", [&] { shade->SetVisibility(1); }},
        {"change the text", [&] { label->SetText("Moves: 10"); }},
        {"move to a fraction", [&] { cards[2]->SetLeft(cards[2]->Left() + 0.5); }},
        {"take a card away", [&] { table->RemoveChild(cards[3]); }},
        {"shrink the clip", [&] { table->SetWidth(120); }},
    };
    // Draws the starting scene, so that the frames in the loop have something to be partial
    // against.
    Render();
    for (const auto& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply();
        Render();
        auto fresh = MakeTarget(W, H);
        // A renderer without an earlier frame has to draw everything, even though the stage has
        // not changed since the fixture's renderer drew it.
        SdlStageRenderer full(fresh.get());
        full.Render(*stage);
        int differing = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                differing += !(PixelAt(surface.get(), x, y) == PixelAt(fresh.get(), x, y));
        EXPECT_EQ(differing, 0);
    }
}

// Random changes of every kind to nested, clipped, faded panels over a tiled
// backdrop: after each few, the frame drawn where damaged is the frame drawn whole.
TEST_F(SdlStageRendererTest, PartialRedrawsMatchFullRedrawsOnRandomChanges)
{
    ChangeAtRandom([&] { Render(); });
}

// The same frames handed on block by block, the large blocks in strips, as a
// window keeping its pixels elsewhere takes them.
TEST_F(SdlStageRendererTest, BlocksHandedOnMatchFullRedrawsOnRandomChanges)
{
    // This renderer has no surface and hands its pixels to the callback, at most 997 to a block.
    // An area as wide as the stage can thus bring no more than four rows at a time, as five would
    // be 1000 pixels.
    SdlStageRenderer blocks(W, H, 997);
    ChangeAtRandom([&] {
        blocks.Render(*stage, [&](const SDL_Rect& area, SDL_Surface* pixels) {
            EXPECT_LE(pixels->w * pixels->h, 997);
            // SDL_BlitSurface writes the clipped rectangle back into its last argument, so it gets
            // a copy. Blocks not handed on keep what earlier frames put on the surface, which is
            // what the comparison tests.
            SDL_Rect to = area;
            SDL_BlitSurface(pixels, nullptr, surface.get(), &to);
        });
    });
}

void SdlStageRendererTest::ChangeAtRandom(const std::function<void()>& frame)
{
    // A fixed seed, so that a failing step comes back on the next run of the same build. Other
    // standard libraries or compilers may draw different scenes, and one more or fewer pick shifts
    // everything after it.
    std::mt19937 random(12);
    // Gives 0 to n - 1, so n must be at least 1.
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    // Half pixels, from beyond the left or top edge to beyond the far one.
    auto coordinate = [&](int extent) { return pick(3 * extent) / 2.0 - extent / 4.0; };

    auto table = Canvas::Create();
    table->SetWidth(W);
    table->SetHeight(H);
    table->SetClipToBounds(true);
    stage->AddChild(table);
    // The backdrop is left out of the panels below, so no leaf lands in it; one of the changes
    // moves its tiles.
    auto felt = Canvas::Create();
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 4; ++y)
            felt->AddChild(Picture("test/halves.png", x * 48, y * 48, 48, 48));
    table->AddChild(felt);
    std::vector<std::shared_ptr<Panel>> panels{table};
    for (int i = 0; i < 4; ++i) {
        auto panel = Canvas::Create();
        panel->SetLeft(coordinate(W) / 2);
        panel->SetTop(coordinate(H) / 2);
        // The parent is picked before the new panel joins the list, so a panel can be nested at
        // any depth but never in itself or in one of its descendants.
        panels[std::size_t(pick(int(panels.size())))]->AddChild(panel);
        panels.push_back(panel);
    }
    std::vector<std::shared_ptr<Element>> leaves;
    std::vector<std::shared_ptr<TextBox>> labels;
    for (int i = 0; i < 14; ++i) {
        std::shared_ptr<Element> leaf;
        switch (i % 4) {
        case 0:
            leaf = Picture("test/spots.png", coordinate(W), coordinate(H), 10 + pick(40), 10 + pick(40));
            break;
        case 1:
            leaf = Picture("test/halves.png", coordinate(W), coordinate(H), 10 + pick(40), 10 + pick(40));
            break;
        case 2:
            // The opacity is one of 0, 0.25, 0.5, 0.75 and 1, so some boxes are invisible and some
            // hide all that is under them.
            leaf = Box(Colors::FromArgb(255, pick(256), pick(256), pick(256)), coordinate(W), coordinate(H),
                       1 + pick(60), 1 + pick(60), pick(5) / 4.0);
            break;
        default:
            labels.push_back(Label("Moves: " + std::to_string(i), coordinate(W), coordinate(H)));
            leaf = labels.back();
            break;
        }
        panels[std::size_t(pick(int(panels.size())))]->AddChild(leaf);
        leaves.push_back(leaf);
    }
    // Cards at their own size, overlapping as in a column: each hides most
    // of the one under it.
    for (int i = 0; i < 4; ++i) {
        // Cards 10 high stand 3 rows apart at their picture's natural 8 by 10. The opaque middle
        // can hide what is below, while the see-through edge and clear corners must let it show.
        leaves.push_back(Picture("test/card.png", 30 + coordinate(40), 20 + 3 * i, 8, 10));
        panels[std::size_t(pick(int(panels.size())))]->AddChild(leaves.back());
    }
    auto anyPanel = [&] { return panels[std::size_t(pick(int(panels.size())))]; };
    auto anyElement = [&]() -> std::shared_ptr<Element> {
        // Counts all leaves and all panels but the table: with 18 leaves and 5 panels the index
        // runs from 0 to 21, and 18 stands for panels[1]. The table therefore never moves, fades
        // or hides through this.
        int i = pick(int(leaves.size() + panels.size()) - 1);
        return i < int(leaves.size()) ? leaves[std::size_t(i)] : panels[std::size_t(i) - leaves.size() + 1];
    };

    const std::vector<std::function<void()>> changes{
        [&] { anyElement()->SetLeft(coordinate(W)); },
        [&] { anyElement()->SetTop(coordinate(H)); },
        [&] { leaves[std::size_t(pick(int(leaves.size())))]->SetWidth(pick(80) / 2.0); },
        [&] { leaves[std::size_t(pick(int(leaves.size())))]->SetHeight(pick(80) / 2.0); },
        [&] { anyElement()->SetOpacity(pick(5) / 4.0); },
        [&] { anyElement()->SetVisibility(pick(3) == 0 ? 1 : 0); },
        // To another place among its panel's children, or into another panel.
        [&] {
            // A leaf taken away earlier has no parent and is passed over. The index is picked
            // while the leaf still counts among the children and may equal their number, which
            // asks for the end.
            auto leaf = leaves[std::size_t(pick(int(leaves.size())))];
            if (auto parent = leaf->Parent())
                parent->InsertChild(std::size_t(pick(int(parent->Children().size()) + 1)), leaf);
        },
        [&] { anyPanel()->AddChild(leaves[std::size_t(pick(int(leaves.size())))]); },
        [&] {
            // The list of leaves keeps the removed one alive, so a later change can put it back
            // into a panel.
            auto leaf = leaves[std::size_t(pick(int(leaves.size())))];
            if (auto parent = leaf->Parent())
                parent->RemoveChild(leaf);
        },
        [&] {
            // Starts at 1 to spare the table, which keeps its clip to bounds. A third of the picks
            // remove the clip; the others may set one of zero width or height, which leaves
            // nothing to see.
            auto panel = panels[std::size_t(1 + pick(int(panels.size()) - 1))];
            if (pick(3) == 0)
                panel->SetClip(std::nullopt);
            else
                panel->SetClip(Rect{coordinate(60), coordinate(60), double(pick(120)), double(pick(120))});
        },
        [&] {
            // The table may be picked here too. Half the picks take the background away, and the
            // width can come out as 0.
            auto panel = anyPanel();
            panel->SetBackground(pick(2) ? nullptr : Brush(Colors::FromArgb(255, pick(256), 0, pick(256))));
            panel->SetWidth(pick(W));
        },
        [&] { labels[std::size_t(pick(int(labels.size())))]->SetText(std::string(std::size_t(pick(12)), 'W')); },
        [&] { felt->Children()[std::size_t(pick(int(felt->Children().size())))]->SetTop(coordinate(H)); },
        [&] { table->SetWidth(W - pick(W / 2)); },
    };

    auto whole = MakeTarget(W, H);
    SdlStageRenderer plain(whole.get());
    // The first frame comes before any change, so that every step below starts from a complete
    // picture.
    frame();
    for (int step = 0; step < 400; ++step) {
        std::vector<int> applied;
        // One to three changes go into a single frame, so that the damage of several has to be put
        // together.
        for (int n = 1 + pick(3); n > 0; --n) {
            applied.push_back(pick(int(changes.size())));
            changes[std::size_t(applied.back())]();
        }
        frame();
        plain.RenderWhole(*stage);
        int differing = DifferingPixels(surface.get(), whole.get());
        // Stops at the first difference, since later steps would only carry it along. The numbers
        // printed are indexes into the list of changes, in the order they were applied.
        ASSERT_EQ(differing, 0) << "step " << step << ", last changes " << ::testing::PrintToString(applied);
    }
}

TEST_F(SdlStageRendererTest, MovingOneElementRedrawsOnlyWhereItWasAndIs)
{
    for (int x = 0; x < 4; ++x)
        stage->AddChild(Picture("test/halves.png", x * 50, 0, 50, 150));
    auto card = Picture("test/spots.png", 10, 10, 20, 30);
    stage->AddChild(card);
    Render();
    card->SetLeft(100);
    auto areas = renderer.Render(*stage);
    int drawn = 0;
    SDL_Rect before{10, 10, 20, 30}, after{100, 10, 20, 30};
    for (const auto& a : areas) {
        drawn += a.w * a.h;
        // SDL_IntersectRect needs somewhere to put its result, though only the answer matters
        // here.
        SDL_Rect unused;
        EXPECT_TRUE(SDL_IntersectRect(&a, &before, &unused) || SDL_IntersectRect(&a, &after, &unused));
    }
    // The sum is exact: 600 pixels where the card was and 600 where it is. Areas that overlapped,
    // or a box drawn around both places, would make it larger.
    EXPECT_EQ(drawn, 2 * 20 * 30);
}

// A small table from the embedded pictures, as the player sees it.
TEST_F(SdlStageRendererTest, TableScreenshotShowsThePicturesPixelForPixel)
{
    RegisterEmbeddedAssets();
    const std::string cards = "assets/Orrendale.Lumivex.Cards/";
    // Checked with an assertion because the decoder below uses the asset it finds without looking
    // at the pointer.
    for (const char* name : {"felt.png", "_1.png", "b1fv.png"})
        ASSERT_NE(Assets::Find(cards + name), nullptr) << name;
    auto decoded = [](const std::string& path) {
        const Asset* a = Assets::Find(path);
        SDL_Surface* s = IMG_Load_RW(SDL_RWFromConstMem(a->Bytes.data(), int(a->Bytes.size())), 1);
        // Converted to one known layout for reading colour and alpha. The loaded surface is freed
        // only after the conversion has read it; the converted one belongs to the returned
        // pointer.
        SurfacePtr argb(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0), &SDL_FreeSurface);
        SDL_FreeSurface(s);
        return argb;
    };
    auto felt = decoded(cards + "felt.png");
    auto face = decoded(cards + "_1.png");
    auto back = decoded(cards + "b1fv.png");

    stage = Stage::Create(400, 300);
    surface = MakeTarget(400, 300);
    // The assignment above freed the surface the renderer was built on, so the new target must be
    // set before anything is drawn.
    renderer.SetTarget(surface.get());
    auto table = Canvas::Create();
    table->SetWidth(320);
    table->SetHeight(300);
    table->SetClipToBounds(true);
    stage->AddChild(table);
    // Six columns of 64 make 384 and five rows make 320, more than the table's 320 by 300, so its
    // clip cuts both the right and the bottom edge.
    for (int column = 0; column < 6; ++column)
        for (int row = 0; row < 5; ++row)
            table->AddChild(Picture(cards + "felt.png", column * 64, row * 64, 64, 64));
    table->AddChild(Picture(cards + "_1.png", 24, 100, 72, 96));
    table->AddChild(Picture(cards + "b1fv.png", 120, 100, 71, 96));
    // A canvas clipped to the top half of the card it holds.
    auto clipped = Canvas::Create();
    clipped->SetLeft(216);
    clipped->SetTop(100);
    clipped->SetClip(Rect{0, 0, 72, 48});
    clipped->AddChild(Picture(cards + "_1.png", 0, 0, 72, 96));
    table->AddChild(clipped);
    auto label = Label("Cards left: 52", 24, 30);
    label->SetForeground(Colors::White);
    table->AddChild(label);
    stage->AddChild(Box(Colors::Black, 330, 10, 60, 60, 0.5));
    auto* s = Render();
    Save(s, "table");

    // Holds because the tiles start at 0, 0 and keep their natural 64 by 64, so a stage position
    // modulo 64 is a position in the picture.
    auto feltAt = [&](int x, int y) { return PixelAt(felt.get(), x % 64, y % 64); };
    // Felt tiles edge to edge, each at its natural size; cut at the table's edge.
    for (auto [x, y] : {std::pair{0, 0}, {63, 63}, {64, 0}, {130, 250}, {319, 299}, {300, 70}})
        EXPECT_EQ(PixelAt(s, x, y), feltAt(x, y)) << x << ", " << y;
    EXPECT_EQ(PixelAt(s, 320, 150), White);
    // The face and the back: their own pixels where opaque.
    int checked = 0;
    // Every fifth pixel both ways, 20 rows of 15. The columns stop at 71, the width at which the
    // back is drawn, so that one loop serves both cards.
    for (int y = 0; y < 96; y += 5)
        for (int x = 0; x < 71; x += 5) {
            // Pixels that are not fully opaque are mixed with the felt and would not match the
            // picture.
            if (AlphaAt(face.get(), x, y) == 255) {
                EXPECT_EQ(PixelAt(s, 24 + x, 100 + y), PixelAt(face.get(), x, y)) << "face " << x << ", " << y;
                if (y < 48) {
                    EXPECT_EQ(PixelAt(s, 216 + x, 100 + y), PixelAt(face.get(), x, y)) << "clipped " << x << ", " << y;
                }
                ++checked;
            }
            if (AlphaAt(back.get(), x, y) == 255) {
                EXPECT_EQ(PixelAt(s, 120 + x, 100 + y), PixelAt(back.get(), x, y)) << "back " << x << ", " << y;
            }
        }
    // Guards against a loop that compares next to nothing: more than 200 of the 300 samples must
    // have been opaque.
    EXPECT_GT(checked, 200);
    // The corner of a card with a rounded corner lets the felt through.
    if (AlphaAt(face.get(), 0, 0) == 0) {
        EXPECT_EQ(PixelAt(s, 24, 100), feltAt(24, 100));
    }
    // Below the clip the felt shows.
    for (auto [x, y] : {std::pair{216 + 36, 100 + 48}, {216 + 10, 100 + 90}})
        EXPECT_EQ(PixelAt(s, x, y), feltAt(x, y));
    // White text on the felt.
    int ink = 0;
    for (int y = 30; y < 60; ++y)
        for (int x = 24; x < 200; ++x)
            ink += PixelAt(s, x, y).R > 200;
    EXPECT_GT(ink, 50);
    // The half-opaque box stands right of the table, over the bare white stage, so it gives the
    // same mid-grey as on an empty one.
    ExpectGrey(PixelAt(s, 360, 40), 127);
}
