/*
 * Checks how an image takes its size from a registered picture, from assigned dimensions, or from
 * a mix of both. The fixture registers one 30 by 40 picture for each test, and the results are
 * read back through getters and through the text of the recorded drawing calls. The asset registry
 * is shared, so it is cleared before and after every test.
 */
#include "FakePictures.h"
#include "RecordingDrawTarget.h"

#include "platform/Element.h"

#include <gtest/gtest.h>

#include <stdexcept>

class ImageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Assets::Clear();
        RegisterFakePicture(path, 30, 40);
    }
    void TearDown() override { Assets::Clear(); }

    std::vector<std::string> Drawn(const Element& root)
    {
        RecordingDrawTarget target;
        DrawTree(root, target);
        return target.Summaries();
    }

    // Member initialisers run before SetUp, so the path is ready when SetUp registers the picture
    // under it.
    const std::string path = "assets/Test.Pictures/face.png";
};

TEST_F(ImageTest, ShowsTheRegisteredPictureAtItsNaturalSize)
{
    auto image = Image::Create(path);
    EXPECT_EQ(image->Source(), path);
    EXPECT_EQ(image->PixelWidth(), 30);
    EXPECT_EQ(image->PixelHeight(), 40);
    EXPECT_EQ(image->Width(), 30);
    EXPECT_EQ(image->Height(), 40);
    image->SetLeft(5);
    EXPECT_EQ(Drawn(*image), (std::vector<std::string>{"picture " + path + " 5,0,30,40"}));
}

TEST_F(ImageTest, EachAssignedDimensionStretchesOnItsOwn)
{
    struct Case {
        std::optional<double> width, height;
        std::string drawn;
    };
    // An unset dimension keeps the natural one: width 100 alone draws 100 by 40, height 8 alone
    // draws 30 by 8.
    for (const auto& c : std::vector<Case>{
             {100, std::nullopt, "0,0,100,40"}, {std::nullopt, 8, "0,0,30,8"}, {60.5, 20, "0,0,60.5,20"}}) {
        auto image = Image::Create(path);
        if (c.width)
            image->SetWidth(*c.width);
        if (c.height)
            image->SetHeight(*c.height);
        EXPECT_EQ(Drawn(*image), (std::vector<std::string>{"picture " + path + " " + c.drawn}));
    }
}

TEST_F(ImageTest, AssignedSizeOutlivesAChangeOfSource)
{
    RegisterFakePicture("assets/Test.Pictures/wide.png", 90, 10);
    auto image = Image::Create(path);
    image->SetWidth(50);
    image->SetSource("assets/Test.Pictures/wide.png");
    EXPECT_EQ(image->Width(), 50);
    // Only the width was assigned, so the height follows the new 90 by 10 picture.
    EXPECT_EQ(image->Height(), 10);
}

TEST_F(ImageTest, UnregisteredPathFailsWithAMessageNamingIt)
{
    // The second path differs from the registered one in letter case alone, so lookup must respect
    // case.
    for (const std::string missing : {"assets/Test.Pictures/nothere.png", "assets/Test.Pictures/FACE.png"}) {
        try {
            Image::Create(missing);
            // ADD_FAILURE records the failure without throwing, so the handler below cannot
            // swallow it.
            ADD_FAILURE() << "no failure for " << missing;
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
        }
    }
}

TEST_F(ImageTest, WithoutASourceDrawsAndTakesNothing)
{
    auto image = Image::Create();
    image->SetWidth(10);
    image->SetHeight(10);
    EXPECT_TRUE(Drawn(*image).empty());
    EXPECT_FALSE(image->HitsSelf({5, 5}));
}
