/*
 * Checks when a rectangle is drawn and hit, and where and in which colour it is filled. Drawing
 * and hit testing must agree, so the table of sizes puts both questions to each rectangle.
 */
#include "RecordingDrawTarget.h"

#include "platform/Element.h"

#include <gtest/gtest.h>

#include <optional>

class RectangleTest : public ::testing::Test {
protected:
    std::shared_ptr<Rectangle> rect = Rectangle::Create();
};

TEST_F(RectangleTest, DrawsNothingUntilItsWidthOrHeightIsAtLeastOne)
{
    struct Case {
        std::optional<double> width, height;
        bool drawn;
    };
    // Both sides must be above zero and at least one must reach 1: 0.5 by 30 is drawn, while 0.9
    // by 0.9 and 30 by 0 are not.
    for (const auto& c : std::vector<Case>{{std::nullopt, std::nullopt, false},
                                           {0.9, 0.9, false},
                                           {0.99, 0.5, false},
                                           {1, 1, true},
                                           {1, 0.5, true},
                                           {0.5, 30, true},
                                           {30, 0, false},
                                           {0, 30, false},
                                           {40, 25, true}}) {
        auto r = Rectangle::Create();
        r->SetFill(std::make_shared<SolidColorBrush>(Colors::Black));
        if (c.width)
            r->SetWidth(*c.width);
        if (c.height)
            r->SetHeight(*c.height);
        RecordingDrawTarget target;
        DrawTree(*r, target);
        // In the message, -1 stands for a side that was never assigned.
        EXPECT_EQ(target.Ops.size(), c.drawn ? 1u : 0u) << c.width.value_or(-1) << " x " << c.height.value_or(-1);
        // The point lies inside even the 0.5 wide box, so a miss comes from the size rule and not
        // from the position.
        EXPECT_EQ(r->HitsSelf({0.25, 0.25}), c.drawn) << c.width.value_or(-1) << " x " << c.height.value_or(-1);
    }
}

TEST_F(RectangleTest, FillsItsBoxInTheBrushColour)
{
    rect->SetWidth(12.5);
    rect->SetHeight(3);
    rect->SetLeft(2);
    RecordingDrawTarget target;
    DrawTree(*rect, target);
    EXPECT_TRUE(target.Ops.empty());

    rect->SetFill(std::make_shared<SolidColorBrush>(0xFF336699));
    // The target can be used again because the first pass, without a fill, recorded nothing.
    DrawTree(*rect, target);
    EXPECT_EQ(target.Summaries(), (std::vector<std::string>{"fill 2,0,12.5,3 FF336699"}));
}
