/*
 * Wraps SDL_InitSubSystem in a temporary environment change, undone whether or not the start
 * succeeds, and returns SDL's status.
 */
#include "platform/sdl/SdlVideoStart.h"

#include <cstdlib>

int StartSdlVideo(Uint32 flags)
{
    constexpr const char* ComposeFile = "XCOMPOSEFILE";
    const bool named = std::getenv(ComposeFile) != nullptr;
    if (!named)
        setenv(ComposeFile, "/dev/null", 1);
    int status = SDL_InitSubSystem(flags);
    if (!named)
        unsetenv(ComposeFile);
    return status;
}
