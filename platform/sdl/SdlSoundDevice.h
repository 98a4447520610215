#pragma once

#include "platform/Sound.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

struct Mix_Chunk;

// Sound through SDL2_mixer: every play gets a mixer channel of its own, so
// plays overlap freely. The mixer reports finished channels on its audio
// thread; they are queued and their Ended notices raised on the event thread
// by DeliverEnded.
//
// The audio device is opened on a worker thread: SDL tries one sound server
// after another, which can take a tenth of a second, and the first frame
// does not wait for that. A sound asked for meanwhile plays once the device
// is open, unless it would by then come too late to belong to what it
// sounded for; a playback started meanwhile starts then.
class SdlSoundDevice : public SoundDevice, public std::enable_shared_from_this<SdlSoundDevice> {
public:
    // A sound asked for longer ago than this when the device opens is dropped.
    static constexpr std::int64_t LatestStartMs = 200;

    // Makes the device of this run and starts opening the audio device.
    // Without one the run is silent: that is said once on standard error when
    // the opening gives up.
    static std::shared_ptr<SdlSoundDevice> Install();
    ~SdlSoundDevice() override;

    void Play(const std::string& path) override;
    std::shared_ptr<SoundPlayback> Start(const std::string& path, double volume) override;

    // Waits for the opening, if it still runs, and takes over what it opened:
    // the sounds asked for meanwhile start now. Called by DeliverEnded once
    // the worker has said it is done.
    void FinishOpening();
    // The audio device is open and sounds are heard.
    bool IsOpen() const { return open_; }

    // Raises Ended for the playbacks that finished since the last call.
    void DeliverEnded();
    // The same for the device of this run, if any; the event loop calls it
    // when the SDL event of type EndedEventType arrives, which the worker
    // also sends when the opening is done.
    static void DeliverEndedOfOpenDevice();
    static std::uint32_t EndedEventType();

    class Playback;

private:
    SdlSoundDevice() = default;
    void TakeOver();
    Mix_Chunk* Chunk(const std::string& path);
    int PlayOnFreeChannel(Mix_Chunk* chunk, double volume);
    void Begin(const std::shared_ptr<Playback>& playback, const std::string& path);

    // What was asked for before the device opened; a play started nothing.
    struct Waiting {
        std::string Path;
        std::int64_t AskedAt = 0;
        std::shared_ptr<SdlSoundDevice::Playback> Started;
    };

    std::thread opening_;
    std::atomic<bool> openingDone_{false};
    // Written by the worker before it sets openingDone_.
    std::string failure_;
    bool audioUp_ = false;
    bool open_ = false;
    bool silent_ = false;
    std::vector<Waiting> waiting_;
    SilentSoundDevice silence_;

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
