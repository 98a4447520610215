/*
 * Checks that the assets compiled into the program can be decoded by SDL_image and SDL_mixer and
 * have the sizes the layout expects. The fixture refills the asset registry before each of its
 * tests, which then walk the registered paths or look up fixed ones. Header sizes are compared
 * with decoded sizes in one test, so another can check the layout from headers alone. The font
 * test needs no registry and stands outside the fixture.
 */
#include "platform/Assets.h"
#include "platform/sdl/SdlFonts.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {
bool EndsWith(const std::string& s, const std::string& suffix)
{
    // The length test comes first because the unsigned subtraction would wrap around for a string
    // shorter than the suffix. For "x.ico" and ".ico" the comparison starts at 5 - 4 = 1.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The stream reads the asset's bytes in place, so the asset must outlive it. Callers pass 1 to the
// loaders, which then close the stream even when decoding fails.
SDL_RWops* Bytes(const Asset& asset) { return SDL_RWFromConstMem(asset.Bytes.data(), int(asset.Bytes.size())); }
} // namespace

// What the build embedded must be usable by the desktop backend: every
// picture decodes, every sound decodes, at the sizes the game lays out.
class EmbeddedAssetsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Assets::Clear();
        RegisterEmbeddedAssets();
        ASSERT_FALSE(Assets::Paths().empty()) << "no assets embedded";
    }
};

TEST_F(EmbeddedAssetsTest, EveryPictureDecodesAtItsHeaderSize)
{
    int pictures = 0;
    for (const auto& path : Assets::Paths()) {
        const Asset& asset = *Assets::Find(path);
        if (asset.Kind != AssetKind::Picture)
            continue;
        ++pictures;
        SDL_Surface* s = IMG_Load_RW(Bytes(asset), 1);
        ASSERT_NE(s, nullptr) << path << ": " << IMG_GetError();
        auto size = Assets::PictureSize(asset);
        ASSERT_TRUE(size) << path;
        EXPECT_EQ(s->w, size->first) << path;
        EXPECT_EQ(s->h, size->second) << path;
        SDL_FreeSurface(s);
    }
    // Without this the test would pass if no asset were registered as a picture.
    EXPECT_GT(pictures, 0);
}

TEST_F(EmbeddedAssetsTest, IconsAndCursorsDecode)
{
    for (const auto& path : Assets::Paths())
        if (EndsWith(path, ".ico") || EndsWith(path, ".cur")) {
            SDL_Surface* s = IMG_Load_RW(Bytes(*Assets::Find(path)), 1);
            // A failed decode doesn't end the loop, so one run names every bad file;
            // SDL_FreeSurface accepts null.
            EXPECT_NE(s, nullptr) << path << ": " << IMG_GetError();
            SDL_FreeSurface(s);
        }
}

TEST_F(EmbeddedAssetsTest, EverySoundDecodes)
{
    // Must be set before the audio subsystem starts, which is when SDL picks its driver; the dummy
    // one needs no sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_MP3);
    // The mixer has to be open before a sound is loaded, since loading converts it to the output
    // format given here.
    ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
    for (const auto& path : Assets::Paths()) {
        const Asset& asset = *Assets::Find(path);
        if (asset.Kind != AssetKind::Sound)
            continue;
        Mix_Chunk* chunk = Mix_LoadWAV_RW(Bytes(asset), 1);
        ASSERT_NE(chunk, nullptr) << path << ": " << Mix_GetError();
        EXPECT_GT(chunk->alen, 0u) << path;
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST_F(EmbeddedAssetsTest, PicturesHaveTheSizesTheTableIsLaidOutFor)
{
    struct Expected {
        std::string path;
        int width, height;
    };
    const std::string cards = "assets/Orrendale.Lumivex.Cards/";
    const std::string game = "assets/Quorvane.Marlowick/";
    std::vector<Expected> expected{
        {cards + "b1fv.png", 71, 96},    {cards + "b2fv.png", 71, 96},    {cards + "wendrel_empty.png", 71, 96},
        {cards + "felt.png", 64, 64},    {game + "Preview.png", 120, 90}, {game + "kingsmil.png", 32, 32},
        {game + "kingleft.png", 32, 32}, {game + "kingbitm.png", 32, 32},
    };
    // Covers _1.png to _54.png, which are 72 wide, one pixel more than the 71 by 96 pictures
    // above.
    for (int face = 1; face <= 54; ++face)
        expected.push_back({cards + "_" + std::to_string(face) + ".png", 72, 96});
    for (const auto& e : expected) {
        const Asset* asset = Assets::Find(e.path);
        ASSERT_NE(asset, nullptr) << e.path;
        auto size = Assets::PictureSize(*asset);
        ASSERT_TRUE(size) << e.path;
        EXPECT_EQ(*size, (std::pair{e.width, e.height})) << e.path;
    }
}

// The embedded font is cut down to printable ASCII: every text the game and
// its stand-in panels draw is made of those characters, and each of them must
// have a glyph of its own rather than the empty box.
TEST(EmbeddedFontTest, HasAGlyphForEveryPrintableAsciiCharacter)
{
    TTF_Font* font = SdlFonts::Get(12);
    ASSERT_NE(font, nullptr);
    std::string missing;
    // Runs from the space to the tilde (0x7E), 95 characters; 0x7F is a control character. Those
    // without a glyph are collected so that a failure shows them all.
    for (char32_t c = 0x20; c < 0x7F; ++c)
        if (!TTF_GlyphIsProvided32(font, c))
            missing += char(c);
    EXPECT_EQ(missing, "");
}
