#pragma once

#include "platform/Event.h"

#include <cstdint>
#include <memory>
#include <string>

// One playback of a sound that can be stopped and given a volume. Ended is
// raised on the event thread when it plays to the end; a stopped playback
// raises nothing.
class SoundPlayback {
public:
    virtual ~SoundPlayback() = default;
    virtual void Stop() = 0;
    virtual void SetVolume(double volume) = 0;
    virtual bool Playing() const = 0;
    Event<> Ended;
};

// Plays registered sounds. Every Play is a new, independent playback at full
// volume that may overlap others.
class SoundDevice {
public:
    virtual ~SoundDevice() = default;
    virtual void Play(const std::string& path) = 0;
    virtual std::shared_ptr<SoundPlayback> Start(const std::string& path, double volume) = 0;
};

// The device of this run. Silent until a backend installs one.
class Sound {
public:
    // Every use of the device (a play, a start) is counted.
    static SoundDevice& Device();
    static std::uint64_t Uses();
    static void SetDevice(std::shared_ptr<SoundDevice> device);
    static void Play(const std::string& path) { Device().Play(path); }
};

// No audio: plays nothing, and its playbacks never end on their own.
class SilentSoundDevice : public SoundDevice {
public:
    void Play(const std::string&) override {}
    std::shared_ptr<SoundPlayback> Start(const std::string& path, double volume) override;
};
