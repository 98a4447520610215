#pragma once

#include "platform/Event.h"

#include <functional>

// A handle to one playable sound. It plays nothing itself: a sound source
// fills its operations and raises PlaybackComplete when its playback ends. A
// handle that nobody filled does nothing at all.
class LumivexSoundChannel final {
public:
    LumivexSoundChannel();

    std::function<void()> Start;
    std::function<void()> Stop;
    // 1 is full volume, 0 silence.
    std::function<void(double)> SetVolume;

    Event<> PlaybackComplete;

    void RaisePlaybackComplete() const
    {
        if (PlaybackComplete.HasHandlers())
            PlaybackComplete.Raise();
    }
};
