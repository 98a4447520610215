/*
 * Checks how a stage keeps its size, gathers damaged pixel rectangles and hands them out as
 * frames. A new stage starts wholly damaged, changes to drawn elements add the rectangles they
 * touch, and TakeFrame returns what was gathered and empties it, so a test of a single change
 * takes a frame first. Rectangles are in stage pixels, with right and bottom exclusive. A frame
 * also names a backdrop panel with damage of its own, while WatchChanges reports activity
 * independently of the frames taken.
 */
#include "SceneBuilders.h"

#include "platform/Sound.h"
#include "platform/Stage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {
std::shared_ptr<SolidColorBrush> Brush(Color c) { return std::make_shared<SolidColorBrush>(c); }
} // namespace

inline std::ostream& operator<<(std::ostream& os, const PixelRect& r)
{
    return os << "{" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << "}";
}

class StageTest : public ::testing::Test {
protected:
    std::shared_ptr<Stage> stage = Stage::Create();
};

TEST_F(StageTest, IsEightHundredBySixHundredInTheDesktopRuntimeByDefault)
{
    EXPECT_EQ(stage->StageWidth(), 800);
    EXPECT_EQ(stage->StageHeight(), 600);
    EXPECT_EQ(stage->SandboxType(), "application");
    auto page = Stage::Create(1024, 768, "remote");
    EXPECT_EQ(page->StageWidth(), 1024);
    EXPECT_EQ(page->StageHeight(), 768);
    EXPECT_EQ(page->SandboxType(), "remote");
}

TEST_F(StageTest, ResizeStoresTheSizeThenRaisesOneNotice)
{
    std::vector<std::pair<int, int>> seen;
    // The handler reads the size back from the stage, so it would record 800 by 600 if the notice
    // went out before the new size was stored.
    stage->Resized.Add([&] { seen.emplace_back(stage->StageWidth(), stage->StageHeight()); });
    stage->Resize(1000, 700);
    // Resizing to the size it already has still raises a notice, hence two equal entries.
    stage->Resize(1000, 700);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1000, 700}, {1000, 700}}));
}

// A change damages the stage pixels where what changed was drawn and where it
// is drawn now, cut by the panels above and the stage's edges; a change to
// something not drawn damages nothing.
TEST_F(StageTest, AChangeDamagesWhereItWasAndIsDrawn)
{
    struct Scene {
        std::shared_ptr<Stage> stage = Stage::Create();
        std::shared_ptr<Canvas> panel = Canvas::Create();
        std::shared_ptr<Rectangle> box = Box(Colors::Black, 10, 20, 30, 40);
        std::shared_ptr<Canvas> hidden = Canvas::Create();
        std::shared_ptr<Rectangle> inHidden = Box(Colors::Black, 0, 0, 10, 10);
        std::shared_ptr<Canvas> faded = Canvas::Create();
        std::shared_ptr<Rectangle> inFaded = Box(Colors::Black, 0, 0, 10, 10);
        std::shared_ptr<Canvas> clipping = Canvas::Create();
        std::shared_ptr<Rectangle> clippedAway = Box(Colors::Black, 50, 50, 10, 10);
        std::shared_ptr<Canvas> bounded = Canvas::Create();
        std::shared_ptr<Rectangle> outside = Box(Colors::Black, 900, 100, 10, 10);
        std::shared_ptr<Rectangle> offStage = Box(Colors::Black, 0, 0, 10, 10);
        std::shared_ptr<TextBox> label = TextBox::Create();

        Scene()
        {
            // A canvas without a background draws nothing itself, so moving or detaching this one
            // damages just the box in it; given a brush, it damages its default 200 by 200.
            panel->SetLeft(100);
            panel->SetTop(50);
            panel->AddChild(box);
            stage->AddChild(panel);
            // Visibility 0 is drawn, while 1 and 2 both leave the panel and its children undrawn.
            hidden->SetVisibility(1);
            hidden->AddChild(inHidden);
            stage->AddChild(hidden);
            faded->SetOpacity(0);
            faded->AddChild(inFaded);
            stage->AddChild(faded);
            clipping->SetLeft(300);
            clipping->SetTop(300);
            // The clip is in the panel's own coordinates: it lets through 300 to 320 on the stage,
            // while the child starts at 350, or at 340 across after its move.
            clipping->SetClip(Rect{0, 0, 20, 20});
            clipping->AddChild(clippedAway);
            stage->AddChild(clipping);
            bounded->SetLeft(500);
            bounded->SetTop(400);
            bounded->SetWidth(100);
            bounded->SetHeight(50);
            bounded->SetClipToBounds(true);
            bounded->AddChild(Box(Colors::Black, 0, 0, 200, 200));
            stage->AddChild(bounded);
            stage->AddChild(outside);
            // Sized to its text: 6 pixels a character and 2 each side (the
            // headless measure), 16 high.
            label->SetText("Moves: 0");
            label->SetLeft(400);
            label->SetTop(10);
            stage->AddChild(label);
            // Empties the damage left by creating the stage and building the scene; otherwise the
            // whole stage would still count as damaged when a case makes its change.
            stage->TakeFrame();
        }
    };
    using Areas = std::vector<PixelRect>;
    // The lists are compared as vectors, so order and grouping count: where two blocks stay apart,
    // the old place comes before the new one.
    struct Case {
        std::string what;
        std::function<void(Scene&)> change;
        Areas damaged;
    };
    // The box lies at 10, 20 in a panel at 100, 50 and measures 30 by 40, so it covers 110, 70 to
    // 140, 110. At left 15 it overlaps its old place and both merge into 110 to 145; at top 420 it
    // forms a second block. At left 10.5 it covers 110.5 to 140.5, widened outwards to 110 to 141.
    // At left 690 it would end at 820, and the stage cuts it at 800. The label grows from 8 * 6 +
    // 4 = 52 pixels wide to 9 * 6 + 4 = 58, ending at 458.
    for (const auto& c : std::vector<Case>{
             {"move a little: one block around both", [](Scene& s) { s.box->SetLeft(15); }, {{110, 70, 145, 110}}},
             {"move far: two blocks",
              [](Scene& s) { s.box->SetTop(420); },
              {{110, 70, 140, 110}, {110, 470, 140, 510}}},
             {"move by half a pixel: every pixel touched",
              [](Scene& s) { s.box->SetLeft(10.5); },
              {{110, 70, 141, 110}}},
             {"move the panel holding it",
              [](Scene& s) { s.panel->SetLeft(0); },
              {{110, 70, 140, 110}, {10, 70, 40, 110}}},
             {"move to where it is", [](Scene& s) { s.box->SetLeft(10); }, {}},
             {"move both ways at once: nothing between is touched",
              [](Scene& s) { s.box->SetPosition(300, 420); },
              {{110, 70, 140, 110}, {400, 470, 430, 510}}},
             {"move both ways to where it is", [](Scene& s) { s.box->SetPosition(10, 20); }, {}},
             {"fade", [](Scene& s) { s.box->SetOpacity(0.5); }, {{110, 70, 140, 110}}},
             {"fade out", [](Scene& s) { s.box->SetOpacity(0); }, {{110, 70, 140, 110}}},
             {"hide", [](Scene& s) { s.box->SetVisibility(1); }, {{110, 70, 140, 110}}},
             {"bring to the top", [](Scene& s) { s.stage->AddChild(s.panel); }, {{110, 70, 140, 110}}},
             {"colour the panel's background",
              [](Scene& s) { s.panel->SetBackground(Brush(Colors::White)); },
              {{100, 50, 300, 250}}},
             {"detach", [](Scene& s) { s.stage->RemoveChild(s.panel); }, {{110, 70, 140, 110}}},
             {"move into a panel that clips",
              [](Scene& s) { s.bounded->AddChild(s.box); },
              {{110, 70, 140, 110}, {510, 420, 540, 450}}},
             {"shrink a panel that clips to its bounds",
              [](Scene& s) { s.bounded->SetWidth(40); },
              {{500, 400, 600, 450}}},
             {"lengthen a text sized to it", [](Scene& s) { s.label->SetText("Moves: 10"); }, {{400, 10, 458, 26}}},
             {"move off the stage's edge",
              [](Scene& s) { s.box->SetLeft(690); },
              {{110, 70, 140, 110}, {790, 70, 800, 110}}},
             {"move inside a hidden panel", [](Scene& s) { s.inHidden->SetLeft(3); }, {}},
             {"resize inside a hidden panel", [](Scene& s) { s.inHidden->SetWidth(3); }, {}},
             {"hide what is already hidden", [](Scene& s) { s.hidden->SetVisibility(2); }, {}},
             {"show the hidden panel", [](Scene& s) { s.hidden->SetVisibility(0); }, {{0, 0, 10, 10}}},
             {"move inside a transparent panel", [](Scene& s) { s.inFaded->SetLeft(3); }, {}},
             {"move what its panel's clip cuts away", [](Scene& s) { s.clippedAway->SetLeft(40); }, {}},
             {"move outside the stage", [](Scene& s) { s.outside->SetLeft(950); }, {}},
             {"move in from outside the stage", [](Scene& s) { s.outside->SetLeft(700); }, {{700, 100, 710, 110}}},
             {"change what is not on a stage", [](Scene& s) { s.offStage->SetOpacity(0.5); }, {}},
             {"attach to the stage", [](Scene& s) { s.stage->AddChild(s.offStage); }, {{0, 0, 10, 10}}},
             {"resize the stage", [](Scene& s) { s.stage->Resize(640, 480); }, {{0, 0, 640, 480}}},
         }) {
        // A fresh scene for each case keeps one change from shifting the rectangles expected of
        // the next.
        Scene scene;
        c.change(scene);
        EXPECT_EQ(scene.stage->Damage(), c.damaged) << c.what;
        EXPECT_EQ(scene.stage->Dirty(), !c.damaged.empty()) << c.what;
    }
}

TEST_F(StageTest, AFrameTakesTheDamageOnce)
{
    auto box = Box(Colors::Black, 10, 10, 10, 10);
    stage->AddChild(box);
    EXPECT_EQ(stage->TakeFrame().Areas, (std::vector<PixelRect>{{0, 0, 800, 600}})) << "at first everything";
    EXPECT_FALSE(stage->Dirty());
    box->SetTop(12);
    // The old rows 10 to 20 and the new rows 12 to 22 overlap, so they come back as one area.
    EXPECT_EQ(stage->TakeFrame().Areas, (std::vector<PixelRect>{{10, 10, 20, 22}}));
    EXPECT_TRUE(stage->TakeFrame().Areas.empty());
    stage->DamageAll();
    EXPECT_EQ(stage->TakeFrame().Areas, (std::vector<PixelRect>{{0, 0, 800, 600}}));
}

// The first panel down the first children that holds many elements is the
// backdrop; only changes to it, in it or to the panels it lies in reach its
// picture.
TEST_F(StageTest, TheBottomPanelOfManyElementsIsTheBackdrop)
{
    auto table = Canvas::Create();
    auto felt = Canvas::Create();
    // Sixteen tiles of 50 fill the 800 pixels across. The table itself holds just two children, so
    // the search passes through it to the felt.
    for (int i = 0; i < 16; ++i)
        felt->AddChild(Box(Colors::Black, 50 * i, 0, 50, 50));
    auto card = Box(Colors::White, 100, 100, 10, 10);
    table->AddChild(felt);
    table->AddChild(card);
    stage->AddChild(table);
    auto first = stage->TakeFrame();
    EXPECT_EQ(first.Backdrop, felt.get());
    EXPECT_EQ(first.BackdropAreas, (std::vector<PixelRect>{{0, 0, 800, 600}}));

    struct Case {
        std::string what;
        std::function<void()> change;
        std::vector<PixelRect> backdrop;
    };
    // These cases share one scene and run in order, so their changes pile up. In the last, the
    // table carries a 200 by 200 background: moved down by one it ends at 201, while the tiles
    // reach across to 800, which joins into 0, 0 to 800, 201.
    for (const auto& c : std::vector<Case>{
             {"move a card above it", [&] { card->SetLeft(120); }, {}},
             {"move a tile", [&] { felt->Children()[1]->SetTop(10); }, {{50, 0, 100, 60}}},
             {"colour the table under it", [&] { table->SetBackground(Brush(Colors::White)); }, {{0, 0, 200, 200}}},
             {"move the table", [&] { table->SetTop(1); }, {{0, 0, 800, 201}}},
         }) {
        c.change();
        auto frame = stage->TakeFrame();
        EXPECT_EQ(frame.Backdrop, felt.get()) << c.what;
        EXPECT_EQ(frame.BackdropAreas, c.backdrop) << c.what;
    }

    // Something put under it: no backdrop any more, and all is drawn again.
    table->InsertChild(0, card);
    // The card was already in the table, so inserting it moved it to the front. The first child is
    // now a plain rectangle, and the way down the first children no longer leads to the felt.
    auto frame = stage->TakeFrame();
    EXPECT_EQ(frame.Backdrop, nullptr);
    EXPECT_EQ(frame.Areas, (std::vector<PixelRect>{{0, 0, 800, 600}}));
}

// What the event loop is told of each tick: seen when it damaged the stage or
// asked for a sound, not when it changed only what is not drawn.
TEST_F(StageTest, ChangesAreSeenWhenTheyDamageTheStageOrAskForASound)
{
    auto shown = Box(Colors::Black, 0, 0, 10, 10);
    auto hidden = Canvas::Create();
    auto inHidden = Box(Colors::Black, 0, 0, 10, 10);
    hidden->SetVisibility(1);
    hidden->AddChild(inHidden);
    stage->AddChild(shown);
    stage->AddChild(hidden);
    // Watching starts here: the children added above are not reported, although no frame has been
    // taken and the stage is still wholly damaged.
    auto seen = stage->WatchChanges();
    EXPECT_FALSE(seen());
    inHidden->SetLeft(5);
    EXPECT_FALSE(seen()) << "inside a hidden panel";
    shown->SetLeft(5);
    EXPECT_TRUE(seen()) << "a drawn element moved";
    // Asking clears the answer, even though the damage itself still waits for a frame.
    EXPECT_FALSE(seen()) << "asked again";
    Sound::Play("any.mp3");
    EXPECT_TRUE(seen()) << "a sound";
}
