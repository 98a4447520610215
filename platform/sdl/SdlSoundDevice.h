#pragma once

#include "platform/Sound.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

// Sound through SDL2_mixer: every play gets a mixer channel of its own, so
// plays overlap freely. The mixer reports finished channels on its audio
// thread; they are queued and their Ended notices raised on the event thread
// by DeliverEnded.
class SdlSoundDevice : public SoundDevice, public std::enable_shared_from_this<SdlSoundDevice> {
public:
    // Opens the audio device and makes it the device of this run. Without an
    // audio device the run is silent: that is said once on standard error
    // and the silent device is installed instead.
    static std::shared_ptr<SoundDevice> Install();
    // The device itself, or null (with the reason on standard error).
    static std::shared_ptr<SdlSoundDevice> Open();
    ~SdlSoundDevice() override;

    void Play(const std::string& path) override;
    std::shared_ptr<SoundPlayback> Start(const std::string& path, double volume) override;

    // Raises Ended for the playbacks that finished since the last call.
    void DeliverEnded();
    // The same for the device now open, if any; the event loop calls it when
    // the SDL event of type EndedEventType arrives.
    static void DeliverEndedOfOpenDevice();
    static std::uint32_t EndedEventType();

    class Playback;

private:
    SdlSoundDevice() = default;
    Mix_Chunk* Chunk(const std::string& path);
    int PlayOnFreeChannel(Mix_Chunk* chunk, double volume);

    struct Loaded {
        const unsigned char* Source = nullptr;
        Mix_Chunk* Chunk = nullptr;
    };
    std::map<std::string, Loaded> chunks_;
    // Per channel: whether a play there has not yet been reported finished,
    // and the playback that was started there.
    std::vector<bool> busy_;
    std::vector<std::weak_ptr<Playback>> owners_;
};
