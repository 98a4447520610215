/*
 * Checks that the sound hooks can be called before anyone assigns them and that the sound paths
 * lead to embedded assets.
 */
#include "cards/Sounds.h"

#include "platform/Assets.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class SoundsTest : public ::testing::Test {
protected:
    Sounds sounds;
};

TEST_F(SoundsTest, HooksAreSilentUntilAssigned)
{
    // Callers invoke hooks without testing them first, so each needs a default that does nothing;
    // calling an empty std::function would throw.
    EXPECT_NO_THROW(sounds.deal());
    EXPECT_NO_THROW(sounds.click());
    EXPECT_NO_THROW(sounds.drag());
    EXPECT_NO_THROW(sounds.win());
}

TEST_F(SoundsTest, AssetPathsNameEmbeddedSounds)
{
    // Has to come before the lookups, which search the registered assets.
    RegisterEmbeddedAssets();
    struct Case {
        std::string path;
        const char* expected;
    };
    const Case cases[] = {
        {Sounds_Assets::deal, "assets/Orrendale.Lumivex.Cards/deal.mp3"},
        {Sounds_Assets::click, "assets/Orrendale.Lumivex.Cards/click.mp3"},
        {Sounds_Assets::drag, "assets/Orrendale.Lumivex.Cards/drag.mp3"},
        {Sounds_Assets::win, "assets/Orrendale.Lumivex.Cards/win.mp3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.path, c.expected);
        const Asset* asset = Assets::Find(c.path);
        // Stops the test here, because the next line dereferences the asset.
        ASSERT_NE(asset, nullptr) << c.path;
        EXPECT_EQ(asset->Kind, AssetKind::Sound) << c.path;
    }
}

} // namespace
