#include "platform/sdl/SdlVideoStart.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

// The start points Xlib at an empty compose table only while SDL starts: a
// link opened later runs a browser with the user's environment, and a table
// the user named is theirs.
TEST(SdlVideoStartTest, PutsTheComposeTableSettingBackAsItWas)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    for (const std::optional<std::string>& named :
         {std::optional<std::string>{}, std::optional<std::string>{"/home/me/.XCompose"}}) {
        if (named)
            setenv("XCOMPOSEFILE", named->c_str(), 1);
        else
            unsetenv("XCOMPOSEFILE");
        ASSERT_EQ(StartSdlVideo(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        const char* after = std::getenv("XCOMPOSEFILE");
        if (named) {
            ASSERT_NE(after, nullptr);
            EXPECT_EQ(std::string(after), *named);
        } else {
            EXPECT_EQ(after, nullptr) << after;
        }
    }
    unsetenv("XCOMPOSEFILE");
}
