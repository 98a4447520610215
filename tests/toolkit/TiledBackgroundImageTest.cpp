/*
 * Builds grids of one repeated picture and inspects the images placed on the resulting canvas. The
 * canvas measures tile size times grid size, each image is stretched to the tile size, and a path
 * that was never registered makes the constructor throw.
 */
#include "toolkit/TiledBackgroundImage.h"

#include "platform/Assets.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class TiledBackgroundImageTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterEmbeddedAssets(); }
    static constexpr const char* Felt = "assets/Orrendale.Lumivex.Cards/felt.png";
};

TEST_F(TiledBackgroundImageTest, LaysTilesColumnByColumnEdgeToEdge)
{
    TiledBackgroundImage felt(Felt, 64, 64, 2, 3);
    auto canvas = felt.Container();
    // Two columns of 64 make 128 across, and three rows of 64 make 192 down.
    EXPECT_EQ(canvas->Width(), 128);
    EXPECT_EQ(canvas->Height(), 192);
    std::vector<Point> places;
    for (const auto& child : canvas->Children()) {
        auto tile = std::dynamic_pointer_cast<Image>(child);
        ASSERT_TRUE(tile);
        EXPECT_EQ(tile->Source(), Felt);
        EXPECT_EQ(tile->Width(), 64);
        EXPECT_EQ(tile->Height(), 64);
        places.push_back({tile->Left(), tile->Top()});
    }
    // The row changes fastest: the whole first column is laid before x moves on to 64.
    EXPECT_EQ(places, (std::vector<Point>{{0, 0}, {0, 64}, {0, 128}, {64, 0}, {64, 64}, {64, 128}}));
}

TEST_F(TiledBackgroundImageTest, StretchesThePictureToTheTileSize)
{
    TiledBackgroundImage felt(Felt, 10, 20, 1, 1);
    ASSERT_EQ(felt.Container()->Children().size(), 1u);
    auto tile = felt.Container()->Children()[0];
    EXPECT_EQ(tile->Width(), 10);
    EXPECT_EQ(tile->Height(), 20);
}

TEST_F(TiledBackgroundImageTest, EmptyGridHasNoPictures)
{
    struct Case {
        int columns, rows;
        double width, height;
    };
    // A zero count empties the grid but the other side keeps its length, so two columns by no rows
    // is still 128 wide.
    for (auto c : {Case{0, 3, 0, 192}, Case{2, 0, 128, 0}}) {
        SCOPED_TRACE(testing::Message() << c.columns << " by " << c.rows);
        TiledBackgroundImage felt(Felt, 64, 64, c.columns, c.rows);
        EXPECT_EQ(felt.Container()->Width(), c.width);
        EXPECT_EQ(felt.Container()->Height(), c.height);
        EXPECT_TRUE(felt.Container()->Children().empty());
    }
}

TEST_F(TiledBackgroundImageTest, UnregisteredPictureFailsNamingThePath)
{
    try {
        TiledBackgroundImage felt("assets/nowhere.png", 64, 64, 1, 1);
        // Reached only if the constructor did not throw.
        FAIL() << "no failure";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("assets/nowhere.png"), std::string::npos);
    }
}
