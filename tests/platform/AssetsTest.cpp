/*
 * Tests the program-wide asset registry: bytes are registered under a path, then found again by
 * that exact path, listed in order, sorted into kinds by extension and, for pictures, measured
 * from their header. The byte arrays are mostly arbitrary, since only the size test reads meaning
 * into them.
 */
#include "FakePictures.h"

#include "platform/Assets.h"

#include <gtest/gtest.h>

#include <array>

class AssetsTest : public ::testing::Test {
protected:
    // Cleared before as well as after, because a path left by other code would show up in the
    // lists compared here.
    void SetUp() override { Assets::Clear(); }
    void TearDown() override { Assets::Clear(); }

    // Static, so that the bytes outlast any registration made with them.
    static constexpr std::array<unsigned char, 3> first{1, 2, 3};
    static constexpr std::array<unsigned char, 2> second{9, 8};
};

TEST_F(AssetsTest, PathsMatchExactlyAndCaseSensitively)
{
    const std::string path = "assets/Orrendale.Lumivex.Cards/_1.png";
    Assets::Register(path, first);
    ASSERT_NE(Assets::Find(path), nullptr);
    EXPECT_EQ(Assets::Find(path)->Path, path);
    // Each path misses by one thing: folder case, extension case, a trailing space, a leading
    // slash, a missing prefix, a longer number, and no text at all.
    for (const std::string other : {"assets/orrendale.lumivex.cards/_1.png", "assets/Orrendale.Lumivex.Cards/_1.PNG",
                                    "assets/Orrendale.Lumivex.Cards/_1.png ", "/assets/Orrendale.Lumivex.Cards/_1.png",
                                    "Orrendale.Lumivex.Cards/_1.png", "assets/Orrendale.Lumivex.Cards/_10.png", ""})
        EXPECT_EQ(Assets::Find(other), nullptr) << '"' << other << '"';
}

TEST_F(AssetsTest, RegisteringAgainReplaces)
{
    Assets::Register("assets/a.mp3", first);
    Assets::Register("assets/a.mp3", second);
    const Asset* asset = Assets::Find("assets/a.mp3");
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(std::vector<unsigned char>(asset->Bytes.begin(), asset->Bytes.end()), (std::vector<unsigned char>{9, 8}));
    EXPECT_EQ(Assets::Paths(), (std::vector<std::string>{"assets/a.mp3"}));
}

TEST_F(AssetsTest, PathsComeInTheOrderOfTheirText)
{
    for (const char* path : {"assets/b.png", "assets/B.png", "assets/a/z.png", "assets/a.png"})
        Assets::Register(path, first);
    // Compared by character code: 'B' (0x42) comes before 'a' (0x61), and '.' (0x2E) before '/'
    // (0x2F), which puts a.png ahead of a/z.png.
    EXPECT_EQ(Assets::Paths(),
              (std::vector<std::string>{"assets/B.png", "assets/a.png", "assets/a/z.png", "assets/b.png"}));
}

TEST_F(AssetsTest, UnknownPathYieldsNothing)
{
    EXPECT_EQ(Assets::Find("assets/a.png"), nullptr);
    Assets::Register("assets/b.png", first);
    EXPECT_EQ(Assets::Find("assets/a.png"), nullptr);
}

TEST_F(AssetsTest, KindFollowsTheFileExtension)
{
    struct Case {
        std::string path;
        AssetKind kind;
    };
    // The extension counts in either case, and it needs its dot: a file named just "png" is Other.
    for (const auto& c : std::vector<Case>{{"assets/x/felt.png", AssetKind::Picture},
                                           {"assets/x/Preview.PNG", AssetKind::Picture},
                                           {"assets/x/spin.gif", AssetKind::Picture},
                                           {"assets/x/deal.mp3", AssetKind::Sound},
                                           {"assets/x/readme.txt", AssetKind::Other},
                                           {"assets/x/png", AssetKind::Other}}) {
        Assets::Register(c.path, first);
        EXPECT_EQ(Assets::Find(c.path)->Kind, c.kind) << c.path;
    }
}

TEST_F(AssetsTest, PictureSizeComesFromTheHeader)
{
    RegisterFakePicture("assets/p.png", 71, 96);
    EXPECT_EQ(Assets::PictureSize(*Assets::Find("assets/p.png")), (std::pair{71, 96}));
    // A GIF keeps its width and height low byte first after the six signature letters: 0x40, 0x01
    // is 0x0140, or 320, and 0x20, 0x00 is 32. A PNG header has them high byte first.
    static constexpr std::array<unsigned char, 10> gif{'G', 'I', 'F', '8', '9', 'a', 0x40, 0x01, 0x20, 0x00};
    Assets::Register("assets/g.gif", gif);
    EXPECT_EQ(Assets::PictureSize(*Assets::Find("assets/g.gif")), (std::pair{320, 32}));
    // Three bytes are too few for a header, so there is no size to give.
    Assets::Register("assets/bad.png", first);
    EXPECT_EQ(Assets::PictureSize(*Assets::Find("assets/bad.png")), std::nullopt);
}
