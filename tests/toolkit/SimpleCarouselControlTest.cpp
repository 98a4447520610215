/*
 * Drives a ring of pictures that turns on an ellipse, on a simulated stage and clock. A step
 * places an entry at its current angle and then advances the angle, so Position is one step ahead
 * of what is drawn. The sine of the angle gives a depth that sets size, opacity, speed and
 * stacking. Pictures and caption sit in one layer, while invisible targets in a second layer above
 * take the pointer and report back as hover, idle and click. The helpers find elements by child
 * index, so they depend on the order in which the control builds its layers.
 */
#include "toolkit/SimpleCarouselControl.h"

#include "platform/Assets.h"
#include "platform/Headless.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

class SimpleCarouselControlTest : public ::testing::Test {
protected:
    static constexpr const char* Preview = "assets/Quorvane.Marlowick/Preview.png";
    static constexpr double Pi = std::numbers::pi;

    void SetUp() override
    {
        // Pictures have to be registered before an entry is added, because AddEntry throws for one
        // it cannot find.
        RegisterEmbeddedAssets();
        carousel = SimpleCarouselControl::Create(800, 400);
        driver.Stage()->AddChild(carousel->Container());
        driver.Stage()->AddChild(carousel->Overlay());
    }

    // AddEntry places the entry and advances it at once, so the returned Position is already past
    // the angle passed in: 0 comes back as 0.0075. The callbacks are left unset; tests fill them
    // on the shared entry later.
    std::shared_ptr<SimpleCarouselControl_EntryInfo> Add(double position, std::optional<std::string> text = {})
    {
        auto info = std::make_shared<SimpleCarouselControl_EntryInfo>();
        info->Position = position;
        info->Source = Preview;
        info->Text = std::move(text);
        carousel->AddEntry(info);
        return info;
    }

    std::shared_ptr<Canvas> Content() const
    {
        return std::static_pointer_cast<Canvas>(carousel->Container()->Children()[0]);
    }
    // Entry canvases in drawing order.
    const std::vector<std::shared_ptr<Element>>& EntryCanvases() const { return Content()->Children(); }
    // The hit layer's children after its full-size catcher, in stacking order.
    std::vector<std::shared_ptr<Element>> HitTargets() const
    {
        // The result is a copy that keeps its order when the layer is re-stacked, unlike the
        // reference EntryCanvases returns, so tests call this again after a step.
        const auto& c = carousel->Overlay()->Children();
        return {c.begin() + 1, c.end()};
    }
    // Shadow, selection, picture.
    static std::shared_ptr<Image> Piece(const std::shared_ptr<Element>& entryCanvas, int i)
    {
        return std::static_pointer_cast<Image>(std::static_pointer_cast<Canvas>(entryCanvas)->Children()[i]);
    }
    static Point Centre(const std::shared_ptr<Element>& e)
    {
        return {e->Left() + e->Width() / 2, e->Top() + e->Height() / 2};
    }
    // A point inside the hit target, in stage coordinates.
    static Point Inside(const std::shared_ptr<Element>& hit) { return Centre(hit); }

    // Runs from 0.5 at the back through 0.75 at either side to 1 at the front, and is the factor
    // the expected sizes, opacities and steps are built on.
    static double Depth(double p) { return (std::sin(p) + 3) / 4; }

    HeadlessDriver driver;
    std::shared_ptr<SimpleCarouselControl> carousel;
};

TEST_F(SimpleCarouselControlTest, IsLaidOutWithCaptionAboveThePicturesAndAnInvisibleHitLayer)
{
    const auto& layers = carousel->Container()->Children();
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(layers[1], carousel->Caption());
    EXPECT_EQ(carousel->Container()->Width(), 800);
    EXPECT_EQ(carousel->Container()->Height(), 400);

    auto caption = carousel->Caption();
    EXPECT_EQ(caption->Width(), 800);
    EXPECT_EQ(caption->Height(), 32);
    EXPECT_EQ(caption->TextAlignment(), TextAlignment::Center);
    EXPECT_EQ(caption->Foreground(), Colors::White);
    EXPECT_EQ(caption->BorderThickness(), 0);
    EXPECT_TRUE(caption->TransparentBackground());
    EXPECT_TRUE(caption->IsReadOnly());
    EXPECT_EQ(caption->Text(), "");

    ASSERT_EQ(carousel->Overlay()->Children().size(), 1u);
    auto catcher = carousel->Overlay()->Children()[0];
    EXPECT_EQ(catcher->Opacity(), 0);
    EXPECT_EQ(catcher->Width(), 800);
    EXPECT_EQ(catcher->Height(), 400);
    // Opacity 0 hides the catcher but does not keep it from the pointer. The point (5, 5) lies
    // clear of the entries, and later tests use it as the place to move away to.
    EXPECT_EQ(driver.Stage()->HitTest({5, 5}), catcher);
    EXPECT_TRUE(carousel->Timer->Enabled());
    EXPECT_EQ(carousel->Timer->Interval(), 33);
}

// Half of 401 - 32 is 184.5 and becomes 184. Half of 31 - 32 is -0.5 and becomes 0, where rounding
// down would give -1.
TEST_F(SimpleCarouselControlTest, CaptionIsCentredCutTowardsZero)
{
    struct Case {
        int height;
        double top;
    };
    for (auto c : {Case{400, 184}, Case{401, 184}, Case{31, 0}}) {
        SCOPED_TRACE(c.height);
        auto other = SimpleCarouselControl::Create(800, c.height);
        EXPECT_EQ(other->Caption()->Top(), c.top);
        EXPECT_EQ(other->Caption()->Left(), 0);
    }
}

// At angle 0 the centre is 320 right of the middle, at (720, 200), and the depth is 0.75. The
// full-size canvas of 175 by 108 shrinks to 131.25 by 81, so its left edge is 720 - 65.625 =
// 654.375. The angle then grows by 0.01 * 0.75.
TEST_F(SimpleCarouselControlTest, EntryAtAngleZeroIsPlacedAtOnceAndAdvancesOneStep)
{
    auto info = Add(0);
    auto pc = EntryCanvases().at(0);
    EXPECT_DOUBLE_EQ(pc->Left(), 654.375);
    EXPECT_DOUBLE_EQ(pc->Top(), 159.5);
    EXPECT_DOUBLE_EQ(pc->Width(), 131.25);
    EXPECT_DOUBLE_EQ(pc->Height(), 81);
    EXPECT_EQ(Centre(pc), (Point{720, 200}));

    auto shadow = Piece(pc, 0), selection = Piece(pc, 1), picture = Piece(pc, 2);
    EXPECT_EQ(shadow->Source(), SimpleCarouselControl::ShadowSource);
    EXPECT_EQ(selection->Source(), SimpleCarouselControl::SelectionSource);
    EXPECT_EQ(picture->Source(), Preview);
    EXPECT_DOUBLE_EQ(picture->Width(), 90);
    EXPECT_DOUBLE_EQ(picture->Height(), 67.5);
    EXPECT_DOUBLE_EQ(picture->Opacity(), 0.75);
    EXPECT_EQ(picture->Cursor(), Cursor::Hand);
    EXPECT_DOUBLE_EQ(shadow->Width(), 124.5);
    EXPECT_DOUBLE_EQ(shadow->Height(), 67.5);
    EXPECT_EQ((Point{shadow->Left(), shadow->Top()}), (Point{6.75, 6.75}));
    EXPECT_EQ((Point{picture->Left(), picture->Top()}), (Point{6.75, 6.75}));
    EXPECT_EQ((Point{selection->Left(), selection->Top()}), (Point{0, 0}));
    EXPECT_DOUBLE_EQ(selection->Width(), 103.5);
    EXPECT_DOUBLE_EQ(selection->Height(), 81);
    EXPECT_FALSE(selection->IsVisible());
    EXPECT_DOUBLE_EQ(info->Position, 0.0075);

    // The hit target lies exactly over the picture.
    auto hit = HitTargets().at(0);
    // The target is not a child of the entry's canvas, so the canvas offset and the picture offset
    // are added up.
    EXPECT_DOUBLE_EQ(hit->Left(), 654.375 + 6.75);
    EXPECT_DOUBLE_EQ(hit->Top(), 159.5 + 6.75);
    EXPECT_DOUBLE_EQ(hit->Width(), 90);
    EXPECT_DOUBLE_EQ(hit->Height(), 67.5);
    EXPECT_EQ(hit->Opacity(), 0);
    EXPECT_EQ(hit->Cursor(), Cursor::Hand);

    // The step draws at 0.0075, the angle left by the first placement, and only then moves on by
    // the depth at that angle.
    driver.Advance(33);
    EXPECT_DOUBLE_EQ(Centre(pc).X, std::cos(0.0075) * 320 + 400);
    EXPECT_DOUBLE_EQ(Centre(pc).Y, std::sin(0.0075) * 100 + 200);
    EXPECT_DOUBLE_EQ(info->Position, 0.0075 + 0.01 * Depth(0.0075));
}

// Stage y grows downwards, so rising angles run from the right through the bottom, which is the
// front, to the left and then the top. Sizes follow the depth: 175, 131.25 and 87.5 wide for 1,
// 0.75 and 0.5.
TEST_F(SimpleCarouselControlTest, EllipseRunsClockwiseAndShrinksTowardsTheBack)
{
    struct Case {
        std::string name;
        double angle;
        Point centre;
        double width, height;
    };
    const std::vector<Case> cases = {
        {"front", Pi / 2, {400, 300}, 175, 108},
        {"left", Pi, {80, 200}, 131.25, 81},
        {"back", 3 * Pi / 2, {400, 100}, 87.5, 54},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto other = SimpleCarouselControl::Create(800, 400);
        auto info = std::make_shared<SimpleCarouselControl_EntryInfo>();
        info->Position = c.angle;
        info->Source = Preview;
        other->AddEntry(info);
        auto content = std::static_pointer_cast<Canvas>(other->Container()->Children()[0]);
        auto pc = content->Children().at(0);
        EXPECT_NEAR(Centre(pc).X, c.centre.X, 1e-9);
        EXPECT_NEAR(Centre(pc).Y, c.centre.Y, 1e-9);
        EXPECT_NEAR(pc->Width(), c.width, 1e-9);
        EXPECT_NEAR(pc->Height(), c.height, 1e-9);
    }
}

TEST_F(SimpleCarouselControlTest, EachStepStacksEntriesByDepthBelowTheCaption)
{
    // Added back first; one step later the one in front must be on top.
    auto back = Add(3 * Pi / 2);
    auto front = Add(Pi / 2);
    auto backCanvas = EntryCanvases()[0];
    auto frontCanvas = EntryCanvases()[1];
    auto backHit = HitTargets()[0];
    auto frontHit = HitTargets()[1];
    // Swap the order by hand so that the step has to restore it.
    Content()->AddChild(backCanvas);
    // Adding a child that is already there moves it to the end, so the back entry now lies on top
    // in both layers.
    carousel->Overlay()->AddChild(backHit);

    driver.Advance(33);
    EXPECT_EQ(EntryCanvases(), (std::vector<std::shared_ptr<Element>>{backCanvas, frontCanvas}));
    EXPECT_EQ(HitTargets(), (std::vector<std::shared_ptr<Element>>{backHit, frontHit}));
    EXPECT_EQ(carousel->Container()->Children().back(), carousel->Caption());
}

TEST_F(SimpleCarouselControlTest, HoverSlowsTheTurningShowsTheSelectionAndNamesTheEntry)
{
    auto info = Add(Pi / 2, std::string("Tessaline - medium difficulty"));
    std::vector<std::string> seen;
    // Set after the entry was added, so the carousel has to read the callbacks when the event
    // comes instead of copying them in AddEntry.
    info->MouseEnter = [&] { seen.push_back("enter"); };
    info->MouseLeave = [&] { seen.push_back("leave"); };
    carousel->Hover.Add([&](const std::shared_ptr<SimpleCarouselControl_EntryInfo>& i) {
        seen.push_back(i == info ? "Hover" : "Hover of another");
    });
    carousel->Idle.Add([&] { seen.push_back("Idle"); });
    auto pc = EntryCanvases()[0];
    auto hit = HitTargets()[0];

    auto p = Inside(hit);
    driver.Move(p.X, p.Y);
    EXPECT_EQ(seen, (std::vector<std::string>{"enter", "Hover"}));
    EXPECT_EQ(carousel->Caption()->Text(), "Tessaline - medium difficulty");
    EXPECT_TRUE(Piece(pc, 1)->IsVisible());
    EXPECT_EQ(Piece(pc, 0)->Opacity(), 1);
    EXPECT_EQ(Piece(pc, 2)->Opacity(), 1);

    // Also the angle the coming step draws at, hence the opacity of Depth(before) expected after
    // leaving. It is a little past the front, about 1.5808, so that depth falls just short of the
    // 1 used while hot.
    double before = info->Position;
    driver.Advance(33);
    EXPECT_NEAR(info->Position - before, 0.004 * Depth(before), 1e-12);
    // A hot picture stays opaque through the steps.
    EXPECT_EQ(Piece(pc, 2)->Opacity(), 1);

    driver.Move(5, 5);
    // The order is not mirrored: on entering, the entry's own callback comes first; on leaving,
    // the carousel's Idle does.
    EXPECT_EQ(seen, (std::vector<std::string>{"enter", "Hover", "Idle", "leave"}));
    EXPECT_EQ(carousel->Caption()->Text(), "");
    EXPECT_FALSE(Piece(pc, 1)->IsVisible());
    // Both take the depth of the last placement.
    EXPECT_DOUBLE_EQ(Piece(pc, 0)->Opacity(), Depth(before));
    EXPECT_DOUBLE_EQ(Piece(pc, 2)->Opacity(), Depth(before));

    before = info->Position;
    driver.Advance(33);
    EXPECT_NEAR(info->Position - before, 0.01 * Depth(before), 1e-12);
}

TEST_F(SimpleCarouselControlTest, EntryWithoutTextLeavesTheCaptionAlone)
{
    Add(Pi / 2);
    // Stands for a caption set from outside, which both entering and leaving have to keep.
    carousel->Caption()->SetText("prompt");
    int hovers = 0, idles = 0;
    carousel->Hover.Add([&](const auto&) { ++hovers; });
    carousel->Idle.Add([&] { ++idles; });
    auto p = Inside(HitTargets()[0]);
    driver.Move(p.X, p.Y);
    EXPECT_EQ(carousel->Caption()->Text(), "prompt");
    driver.Move(5, 5);
    EXPECT_EQ(carousel->Caption()->Text(), "prompt");
    EXPECT_EQ(hovers, 1);
    EXPECT_EQ(idles, 1);
}

// While a target is hot the hit layer keeps even a wrong order, and the pictures are still sorted.
// The first step after the pointer leaves sorts the targets as well.
TEST_F(SimpleCarouselControlTest, HitTargetsKeepTheirStackingWhileOneIsHot)
{
    auto back = Add(3 * Pi / 2);
    auto front = Add(Pi / 2);
    auto backHit = HitTargets()[0];
    carousel->Overlay()->AddChild(backHit); // wrong way up
    auto p = Inside(backHit);
    driver.Move(p.X, p.Y);
    driver.Advance(33 * 3);
    EXPECT_EQ(HitTargets().back(), backHit);
    // The pictures are re-stacked all the same.
    EXPECT_EQ(Piece(EntryCanvases().back(), 2)->Source(), Preview);
    EXPECT_GT(Centre(EntryCanvases().back()).Y, Centre(EntryCanvases().front()).Y);

    driver.Move(5, 5);
    driver.Advance(33);
    EXPECT_NE(HitTargets().back(), backHit);
}

TEST_F(SimpleCarouselControlTest, MovingOntoAnOverlappingEntryLeavesTheFirstThenEntersTheSecond)
{
    auto lower = Add(0, std::string("lower"));
    auto upper = Add(0, std::string("upper"));
    // A step would put the shifted target back over its picture.
    carousel->Timer->Stop();
    std::vector<std::string> seen;
    carousel->Idle.Add([&] { seen.push_back("Idle: " + carousel->Caption()->Text()); });
    carousel->Hover.Add(
        [&](const std::shared_ptr<SimpleCarouselControl_EntryInfo>& i) { seen.push_back("Hover " + *i->Text); });
    auto lowerHit = HitTargets()[0], upperHit = HitTargets()[1];
    // Slide the upper one right so that the two overlap only in part.
    upperHit->SetLeft(lowerHit->Left() + 40);

    driver.Move(lowerHit->Left() + 10, lowerHit->Top() + 10);
    // Both targets cover this point, 20 into the upper one, and the later child wins. The first is
    // left in full before the second is entered: Idle already finds the caption empty.
    driver.Move(lowerHit->Left() + 60, lowerHit->Top() + 10);
    EXPECT_EQ(seen, (std::vector<std::string>{"Hover lower", "Idle: ", "Hover upper"}));
    EXPECT_EQ(carousel->Caption()->Text(), "upper");
    EXPECT_FALSE(Piece(EntryCanvases()[0], 1)->IsVisible());
    EXPECT_TRUE(Piece(EntryCanvases()[1], 1)->IsVisible());
}

TEST_F(SimpleCarouselControlTest, ReleaseOrTouchOnAnEntryChoosesIt)
{
    auto info = Add(Pi / 2);
    int clicks = 0;
    info->Click = [&] { ++clicks; };
    auto p = Inside(HitTargets()[0]);
    // Pressed elsewhere, released over the entry.
    driver.Press(5, 5);
    driver.Release(p.X, p.Y);
    EXPECT_EQ(clicks, 1);
    driver.Stage()->TouchDownAt(p);
    EXPECT_EQ(clicks, 2);
    // Touch chooses on contact, so the move and the lift must not count again, nor a release over
    // the catcher.
    driver.Stage()->TouchMoveAt(p);
    driver.Stage()->TouchUpAt(p);
    driver.Release(5, 5);
    EXPECT_EQ(clicks, 2);

    // No Click set: choosing does nothing and fails nothing.
    info->Click = nullptr;
    driver.Release(p.X, p.Y);
}

TEST_F(SimpleCarouselControlTest, HiddenCarouselTakesNoPointerButKeepsTurning)
{
    auto info = Add(Pi / 2);
    auto pc = EntryCanvases()[0];
    carousel->Hide();
    EXPECT_FALSE(carousel->Container()->IsVisible());
    EXPECT_FALSE(carousel->Overlay()->IsVisible());
    EXPECT_EQ(driver.Stage()->HitTest({400, 300}), nullptr);

    driver.Advance(33 * 10);
    carousel->Show();
    // One placement when added and ten steps while hidden.
    double p = Pi / 2, placed = p;
    // Each round repeats a step: draw at p, then advance it. Eleven rounds leave p as the stored
    // angle and placed as the last one drawn.
    for (int i = 0; i < 11; ++i) {
        placed = p;
        p += 0.01 * Depth(p);
    }
    EXPECT_DOUBLE_EQ(info->Position, p);
    EXPECT_DOUBLE_EQ(Centre(pc).X, std::cos(placed) * 320 + 400);
    EXPECT_EQ(driver.Stage()->HitTest(Centre(HitTargets()[0])), HitTargets()[0]);
}

// Where everything the carousel shows stands: each entry's canvas and its
// pieces, and each hit target, in stacking order.
std::vector<double> Layout(const SimpleCarouselControl& c)
{
    std::vector<double> out;
    auto add = [&](const Element& e) {
        // The numbers are compared exactly and in sequence, so entries stacked in a different
        // order show up as well as entries in a different place.
        out.insert(out.end(), {e.Left(), e.Top(), e.Width(), e.Height(), e.Opacity(), double(e.Visibility())});
    };
    auto content = std::static_pointer_cast<Canvas>(c.Container()->Children()[0]);
    for (const auto& entry : content->Children()) {
        add(*entry);
        for (const auto& piece : std::static_pointer_cast<Canvas>(entry)->Children())
            add(*piece);
    }
    for (const auto& target : c.Overlay()->Children())
        add(*target);
    return out;
}

TEST_F(SimpleCarouselControlTest, ShownAgainItStandsAsOneThatWasNeverHidden)
{
    // Steps hidden: one, a few, and enough for entries to pass each other
    // (and to change their stacking) several times.
    for (int steps : {1, 10, 400}) {
        // At 0.005 to 0.01 a step, 400 steps turn an entry by 2 to 4 radians.
        SCOPED_TRACE(steps);
        auto hidden = SimpleCarouselControl::Create(800, 400);
        auto shown = SimpleCarouselControl::Create(800, 400);
        for (const auto& c : {hidden, shown}) {
            for (double at : {0.0, 1.3, 2.5, 4.0, 5.1}) {
                auto info = std::make_shared<SimpleCarouselControl_EntryInfo>();
                info->Position = at;
                info->Source = Preview;
                c->AddEntry(info);
            }
            driver.Stage()->AddChild(c->Container());
            driver.Stage()->AddChild(c->Overlay());
        }
        driver.Advance(33 * 3);
        hidden->Hide();
        driver.Advance(33 * steps);
        EXPECT_FALSE(hidden->Container()->Drawn());
        hidden->Show();
        // Compared before another step runs, so the layout of the last hidden step has to be in
        // place as soon as Show returns. The second comparison, one step on, shows that the angles
        // agree too.
        EXPECT_EQ(Layout(*hidden), Layout(*shown));
        driver.Advance(33);
        EXPECT_EQ(Layout(*hidden), Layout(*shown));
        for (const auto& c : {hidden, shown}) {
            c->Container()->Parent()->RemoveChild(c->Container());
            c->Overlay()->Parent()->RemoveChild(c->Overlay());
        }
    }
}

TEST_F(SimpleCarouselControlTest, EntriesAtTheSameAngleTurnTogether)
{
    auto a = Add(1);
    auto b = Add(1);
    driver.Advance(33 * 5);
    // The step depends on the entry's own angle alone, so equal angles get the same arithmetic and
    // stay exactly equal.
    EXPECT_EQ(a->Position, b->Position);
    EXPECT_EQ(Centre(EntryCanvases()[0]), Centre(EntryCanvases()[1]));
}

TEST_F(SimpleCarouselControlTest, EntryWithoutARegisteredPictureFails)
{
    auto info = std::make_shared<SimpleCarouselControl_EntryInfo>();
    EXPECT_ANY_THROW(carousel->AddEntry(info));
    info->Source = "assets/nowhere.png";
    EXPECT_ANY_THROW(carousel->AddEntry(info));
    // Nothing of the failed entries is left to draw or to take the pointer.
    EXPECT_TRUE(EntryCanvases().empty());
    EXPECT_TRUE(HitTargets().empty());
    // The timer's step still has to run over a carousel left without entries.
    driver.Advance(33);
}
