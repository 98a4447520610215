/*
 * Checks two bands of one-pixel rows along the top and bottom edges of a stage: their positions,
 * widths, opacity and how they follow a resize. Rows reads the actual rows from the container and
 * Expected computes the same list independently, so one comparison covers position, width and
 * drawing order. Indexes below the shadow height are top rows; the ones after them belong to the
 * bottom band.
 */
#include "game/GameBorders.h"

#include "toolkit/SupportsContainerExtensions.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class GameBordersTest : public ::testing::Test {
protected:
    struct Row {
        double y;
        double width;
        // Compares exactly, which works here because the positions and widths are whole numbers.
        bool operator==(const Row&) const = default;
    };

    // The rows in drawing order: the top band, then the bottom band.
    static std::vector<Row> Rows(const GameBorders& borders)
    {
        std::vector<Row> rows;
        for (const auto& child : borders.Container()->Children())
            rows.push_back({child->Top(), child->Width()});
        return rows;
    }

    static std::vector<Row> Expected(int width, int height, int s)
    {
        std::vector<Row> rows;
        for (int i = 0; i < s; ++i)
            rows.push_back({double(i), double(width)});
        // The first bottom row touches the edge and the next ones go up: at height 600 with 40
        // rows, y runs from 599 to 560.
        for (int i = 0; i < s; ++i)
            rows.push_back({double(height - i - 1), double(width)});
        return rows;
    }

    std::shared_ptr<Canvas> stage = SupportsContainerExtensions::SizeTo(Canvas::Create(), 800, 600);
};

TEST_F(GameBordersTest, BandsLieAlongTheTopAndBottomEdgesAndFollowTheStage)
{
    auto borders = GameBorders::Create(800, 600, 40, stage);
    EXPECT_EQ(borders->Container()->Width(), 800);
    EXPECT_EQ(borders->Container()->Height(), 600);
    EXPECT_EQ(Rows(*borders), Expected(800, 600, 40));
    EXPECT_EQ(Rows(*borders)[40].y, 599);
    EXPECT_EQ(Rows(*borders)[79].y, 560);

    SupportsContainerExtensions::SizeTo(stage, 1000, 700);
    EXPECT_EQ(Rows(*borders), Expected(1000, 700, 40));
    EXPECT_EQ(Rows(*borders)[79].y, 660);
    // The canvas itself keeps its size.
    EXPECT_EQ(borders->Container()->Width(), 800);
}

TEST_F(GameBordersTest, EachWidthAssignmentPlacesTheBottomBandFromTheHeightOfThatMoment)
{
    auto borders = GameBorders::Create(800, 600, 40, stage);
    stage->SetWidth(1000);
    // The height has not changed, so the bottom band stays at 599 to 560 and only the widths grow.
    EXPECT_EQ(Rows(*borders), Expected(1000, 600, 40));
}

TEST_F(GameBordersTest, RowsAreBlackAtHalfTheMenuShadesStrength)
{
    auto borders = GameBorders::Create(800, 600, 40, stage);
    const auto& rows = borders->Container()->Children();
    struct Case {
        int index;
        double opacity;
    };
    // 124 is half of 248 and 3 is half of 6, the menu shade's values for rows 1 and 39. Indexes 40
    // and 79 are the bottom band's rows 0 and 39, so both bands are strongest at the edge.
    for (auto c : {Case{0, 0.5}, Case{1, 124 / 255.0}, Case{39, 3 / 255.0}, Case{40, 0.5}, Case{79, 3 / 255.0}}) {
        SCOPED_TRACE(c.index);
        auto row = std::static_pointer_cast<Rectangle>(rows[c.index]);
        EXPECT_DOUBLE_EQ(row->Opacity(), c.opacity);
        EXPECT_EQ(row->Height(), 1);
        // Black; the alpha of the fill is not drawn.
        EXPECT_EQ(row->Fill()->Color & 0x00FFFFFFu, 0u);
    }
}

TEST_F(GameBordersTest, OverlappingBandsDrawTheBottomOneOnTop)
{
    auto borders = GameBorders::Create(800, 30, 20, nullptr);
    auto rows = Rows(*borders);
    // A fatal check, because the lines below index up to 39.
    ASSERT_EQ(rows.size(), 40u);
    // Bottom row 19 lies at y 10, above top row 10 in the drawing order.
    EXPECT_EQ(rows[10].y, 10);
    EXPECT_EQ(rows[20 + 19].y, 10);
}

TEST_F(GameBordersTest, WithoutRowsOrWithoutAStageNothingFollows)
{
    auto none = GameBorders::Create(800, 600, 0, stage);
    EXPECT_TRUE(none->Container()->Children().empty());
    auto unattached = GameBorders::Create(800, 600, 40, nullptr);
    SupportsContainerExtensions::SizeTo(stage, 1000, 700);
    EXPECT_TRUE(none->Container()->Children().empty());
    EXPECT_EQ(Rows(*unattached), Expected(800, 600, 40));
}

TEST_F(GameBordersTest, NegativeShadowHeightFails) { EXPECT_ANY_THROW(GameBorders::Create(800, 600, -1, stage)); }
