#include "platform/AppEntry.h"
#include "platform/Assets.h"
#include "platform/Stage.h"
#include "platform/sdl/SdlSoundDevice.h"
#include "platform/sdl/SdlWindow.h"

#include <cstdio>
#include <exception>

int main(int, char**)
{
    try {
        SdlWindow window(Stage::Create(800, 600));
        auto sound = SdlSoundDevice::Install();
        RegisterEmbeddedAssets();
        StartApplication(window.Stage());
        int status = window.Run();
        Sound::SetDevice(nullptr);
        return status;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "marlowick: %s\n", e.what());
        return 1;
    }
}
