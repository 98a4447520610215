/*
 * Checks how a canvas keeps its children, its size and its clip. The child list doubles as the
 * drawing order, so most ordering tests compare either Children or the recorded fills. Adding,
 * moving and removing must keep the list and each child's Parent in step, which is why several
 * tests look at both. The later tests follow the clip that ClipToBounds derives from the size.
 */
#include "RecordingDrawTarget.h"

#include "platform/Element.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class PanelTest : public ::testing::Test {
protected:
    static std::shared_ptr<Rectangle> Box(Color c, double w = 10, double h = 10)
    {
        auto r = Rectangle::Create();
        r->SetFill(std::make_shared<SolidColorBrush>(c));
        r->SetWidth(w);
        r->SetHeight(h);
        return r;
    }

    std::vector<std::string> Drawn(const Element& root)
    {
        RecordingDrawTarget target;
        DrawTree(root, target);
        return target.Summaries();
    }

    std::shared_ptr<Canvas> canvas = Canvas::Create();
    // The three differ in the last colour byte, so a recorded fill tells which rectangle was drawn
    // even though all share one place and size.
    std::shared_ptr<Rectangle> a = Box(0xFF0000AA);
    std::shared_ptr<Rectangle> b = Box(0xFF0000BB);
    std::shared_ptr<Rectangle> c = Box(0xFF0000CC);
};

TEST_F(PanelTest, BackgroundIsDrawnBelowChildrenInTheOrderAdded)
{
    canvas->SetBackground(std::make_shared<SolidColorBrush>(0xFF112233));
    canvas->AddChild(a);
    canvas->AddChild(b);
    canvas->AddChild(c);
    // The canvas was given no size, so its background covers the default 200 by 200.
    EXPECT_EQ(Drawn(*canvas), (std::vector<std::string>{"fill 0,0,200,200 FF112233", "fill 0,0,10,10 FF0000AA",
                                                        "fill 0,0,10,10 FF0000BB", "fill 0,0,10,10 FF0000CC"}));
}

TEST_F(PanelTest, AddingAgainBringsToTheTop)
{
    canvas->AddChild(a);
    canvas->AddChild(b);
    canvas->AddChild(c);
    // The second add moves a instead of listing it twice: a, b, c becomes b, c, a.
    canvas->AddChild(a);
    EXPECT_EQ(canvas->Children(), (std::vector<std::shared_ptr<Element>>{b, c, a}));
    canvas->RemoveChild(b);
    canvas->AddChild(b);
    EXPECT_EQ(canvas->Children(), (std::vector<std::shared_ptr<Element>>{c, a, b}));
    EXPECT_EQ(a->Parent(), canvas);
}

TEST_F(PanelTest, AnElementLiesInAtMostOnePanel)
{
    auto other = Canvas::Create();
    canvas->AddChild(a);
    canvas->AddChild(b);
    // No RemoveChild comes first; adding to the new panel must take the element out of the old
    // one.
    other->AddChild(a);
    EXPECT_EQ(canvas->Children(), (std::vector<std::shared_ptr<Element>>{b}));
    EXPECT_EQ(other->Children(), (std::vector<std::shared_ptr<Element>>{a}));
    EXPECT_EQ(a->Parent(), other);
}

TEST_F(PanelTest, RemovingFromAPanelThatDoesNotHoldItChangesNothing)
{
    auto other = Canvas::Create();
    canvas->AddChild(a);
    canvas->AddChild(b);
    // The wrong panel must refuse and leave a's parent alone, or a would stay listed in canvas
    // while claiming to have no parent.
    EXPECT_FALSE(other->RemoveChild(a));
    EXPECT_FALSE(canvas->RemoveChild(c));
    EXPECT_EQ(canvas->Children(), (std::vector<std::shared_ptr<Element>>{a, b}));
    EXPECT_EQ(a->Parent(), canvas);

    EXPECT_TRUE(canvas->RemoveChild(a));
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_FALSE(canvas->RemoveChild(a));
    EXPECT_EQ(canvas->Children(), (std::vector<std::shared_ptr<Element>>{b}));
}

TEST_F(PanelTest, IsTwoHundredByTwoHundredUntilSized)
{
    EXPECT_EQ(canvas->Width(), 200);
    EXPECT_EQ(canvas->Height(), 200);
    canvas->SetWidth(50.5);
    EXPECT_EQ(canvas->Width(), 50.5);
    EXPECT_EQ(canvas->Height(), 200);
    // Zero counts as an assigned height and does not bring back the default of 200.
    canvas->SetHeight(0);
    EXPECT_EQ(canvas->Height(), 0);
}

TEST_F(PanelTest, NestedPositionsAddUp)
{
    auto inner = Canvas::Create();
    canvas->SetLeft(10.5);
    canvas->SetTop(20);
    inner->SetLeft(5);
    inner->SetTop(-3.25);
    a->SetLeft(1);
    a->SetTop(2);
    canvas->AddChild(inner);
    inner->AddChild(a);
    // Offsets add along the parent chain: 10.5 + 5 + 1 is 16.5, and 20 - 3.25 + 2 is 18.75.
    EXPECT_EQ(a->PositionOnStage(), (Point{16.5, 18.75}));
    EXPECT_EQ(Drawn(*canvas), (std::vector<std::string>{"fill 16.5,18.75,10,10 FF0000AA"}));
}

TEST_F(PanelTest, DoesNotClipItsChildrenUnlessAsked)
{
    canvas->SetWidth(20);
    canvas->SetHeight(20);
    // At 500 the child lies wholly outside the 20 wide panel, yet it must still be drawn, with no
    // clip.
    a->SetLeft(500);
    canvas->AddChild(a);
    RecordingDrawTarget target;
    DrawTree(*canvas, target);
    ASSERT_EQ(target.Ops.size(), 1u);
    EXPECT_FALSE(target.Ops[0].Clip.has_value());
    EXPECT_FALSE(canvas->Clip().has_value());
}

TEST_F(PanelTest, ClipToBoundsFollowsEverySizeChangeRoundedDown)
{
    canvas->SetClipToBounds(true);
    EXPECT_EQ(canvas->Clip(), (Rect{0, 0, 200, 200}));
    canvas->SetWidth(100.7);
    // The width of 100.7 is cut to 100 in the clip, while the untouched height stays at 200.
    EXPECT_EQ(canvas->Clip(), (Rect{0, 0, 100, 200}));
    canvas->SetHeight(50.2);
    EXPECT_EQ(canvas->Clip(), (Rect{0, 0, 100, 50}));

    auto late = Canvas::Create();
    late->SetWidth(30.9);
    late->SetHeight(40);
    EXPECT_FALSE(late->Clip().has_value());
    // Switching on after sizing must use the sizes already set: 30.9 by 40 gives a clip of 30 by
    // 40.
    late->SetClipToBounds(true);
    EXPECT_EQ(late->Clip(), (Rect{0, 0, 30, 40}));
}

TEST_F(PanelTest, SwitchingClipToBoundsOffLeavesNoClip)
{
    canvas->SetClipToBounds(true);
    canvas->SetClipToBounds(false);
    EXPECT_FALSE(canvas->Clip().has_value());
    // A size change recomputes the clip only while the switch is on, so it must not bring the clip
    // back here.
    canvas->SetWidth(10);
    EXPECT_FALSE(canvas->Clip().has_value());

    // A clip of the caller's own is not the panel's to take away.
    canvas->SetClip(Rect{1, 1, 5, 5});
    // The switch is already off, so this call has no clip of its own to remove.
    canvas->SetClipToBounds(false);
    EXPECT_EQ(canvas->Clip(), (Rect{1, 1, 5, 5}));
}
