/*
 * Draws a small tree, a stage holding two nested canvases and a rectangle, into a target that
 * records each operation. The tests change opacity, visibility, colours, offsets or clips on the
 * way down and check what arrives at the leaf. Canvases without a background record nothing, so an
 * unchanged tree gives a single operation.
 */
#include "RecordingDrawTarget.h"
#include "SceneBuilders.h"

#include "platform/Drawing.h"
#include "platform/Element.h"
#include "platform/Stage.h"

#include <gtest/gtest.h>

class DrawingTest : public ::testing::Test {
protected:
    // Starts with an empty target on each call, so the operations show the tree as it stands at
    // that moment.
    RecordingDrawTarget Draw()
    {
        RecordingDrawTarget target;
        DrawStage(*stage, target);
        return target;
    }

    std::shared_ptr<Stage> stage = Stage::Create();
    std::shared_ptr<Canvas> outer = Canvas::Create();
    std::shared_ptr<Canvas> inner = Canvas::Create();
    std::shared_ptr<Rectangle> leaf = Box(0xFF0000AA, 1, 2, 10, 10);

    void SetUp() override
    {
        stage->AddChild(outer);
        outer->AddChild(inner);
        inner->AddChild(leaf);
    }
};

TEST_F(DrawingTest, OpacityMultipliesDownTheTree)
{
    struct Case {
        double outer, inner, leaf, drawn;
    };
    // The third case is 0.5 * 0.5 * 0.4 = 0.1, a product that may be off in its last bits, hence
    // the comparison that allows for rounding.
    for (const auto& c :
         std::vector<Case>{{1, 1, 1, 1}, {0.5, 1, 1, 0.5}, {0.5, 0.5, 0.4, 0.1}, {1, 0.25, 0.5, 0.125}}) {
        outer->SetOpacity(c.outer);
        inner->SetOpacity(c.inner);
        leaf->SetOpacity(c.leaf);
        auto target = Draw();
        ASSERT_EQ(target.Ops.size(), 1u);
        EXPECT_DOUBLE_EQ(target.Ops[0].Opacity, c.drawn);
    }
}

TEST_F(DrawingTest, HiddenElementAndEverythingInItIsNotDrawn)
{
    auto sibling = Box(0xFF0000BB, 0, 0, 5, 5);
    outer->AddChild(sibling);
    // 1 hides and 0 shows, the reverse of what a true or false value would suggest.
    inner->SetVisibility(1);
    EXPECT_EQ(Draw().Summaries(), (std::vector<std::string>{"fill 0,0,5,5 FF0000BB"}));
    inner->SetVisibility(0);
    EXPECT_EQ(Draw().Summaries(), (std::vector<std::string>{"fill 1,2,10,10 FF0000AA", "fill 0,0,5,5 FF0000BB"}));
}

TEST_F(DrawingTest, FillsAndTextIgnoreTheColoursAlpha)
{
    // An alpha of 00 would make this invisible if it were used; it is drawn as FF123456 instead.
    outer->SetBackground(std::make_shared<SolidColorBrush>(0x00123456));
    leaf->SetFill(std::make_shared<SolidColorBrush>(0x80ABCDEF));
    auto text = TextBox::Create();
    text->SetText("x");
    // Without background and border the box records its text alone, which keeps the total at
    // three.
    text->SetTransparentBackground(true);
    text->SetBorderThickness(0);
    text->SetForeground(0x40102030);
    inner->AddChild(text);
    auto target = Draw();
    ASSERT_EQ(target.Ops.size(), 3u);
    EXPECT_EQ(target.Ops[0].Colour, 0xFF123456u);
    EXPECT_EQ(target.Ops[1].Colour, 0xFFABCDEFu);
    EXPECT_EQ(target.Ops[2].Colour, 0xFF102030u);
    for (const auto& op : target.Ops)
        EXPECT_EQ(op.Opacity, 1);
}

TEST_F(DrawingTest, ClipIsInTheElementsOwnCoordinatesAndMovesWithIt)
{
    outer->SetLeft(100);
    outer->SetTop(50);
    inner->SetLeft(10);
    inner->SetClip(Rect{5, 5, 20, 20});
    // The offsets add up: 100 + 10 + 5 = 115 across and 50 + 0 + 5 = 55 down. The size stays as it
    // was.
    EXPECT_EQ(Draw().Ops[0].Clip, (Rect{115, 55, 20, 20}));
    outer->SetLeft(200);
    EXPECT_EQ(Draw().Ops[0].Clip, (Rect{215, 55, 20, 20}));
}

TEST_F(DrawingTest, NestedClipsIntersect)
{
    outer->SetClip(Rect{0, 0, 8, 100});
    inner->SetClip(Rect{4, 3, 100, 5});
    // Across, 0 to 8 and 4 to 104 share 4 to 8, so the width is 4; down, the inner clip's 3 to 8
    // lies wholly within the outer one.
    EXPECT_EQ(Draw().Ops[0].Clip, (Rect{4, 3, 4, 5}));
    // 50 to 60 shares nothing with 0 to 8, so the leaf is left out rather than recorded with an
    // empty clip.
    inner->SetClip(Rect{50, 0, 10, 10});
    EXPECT_TRUE(Draw().Ops.empty());
}

TEST_F(DrawingTest, TextStaysInsideItsBox)
{
    auto text = TextBox::Create();
    text->SetText("x");
    text->SetLeft(20);
    text->SetWidth(30);
    text->SetHeight(15);
    inner->AddChild(text);
    auto target = Draw();
    EXPECT_EQ(target.Ops.back().Clip, (Rect{20, 0, 30, 15}));
}
