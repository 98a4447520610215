#include "platform/AppEntry.h"
#include "platform/Assets.h"
#include "platform/Stage.h"
#include "platform/sdl/SdlSoundDevice.h"
#include "platform/sdl/SdlWindow.h"

#include <cstdio>
#include <exception>

namespace {
int Run()
{
    SdlWindow window(Stage::Create(800, 600));
    auto sound = SdlSoundDevice::Install();
    RegisterEmbeddedAssets();
    StartApplication(window.Stage());
    int status = window.Run();
    Sound::SetDevice(nullptr);
    return status;
}
} // namespace

// In builds with LeakSanitizer: the system's D-Bus library, which SDL's video
// start opens, keeps a buffer until the process ends that is not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

int main(int, char**)
{
    int status = 1;
    try {
        status = Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "marlowick: %s\n", e.what());
    }
    SDL_Quit();
    return status;
}
