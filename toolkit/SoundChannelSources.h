#pragma once

#include "toolkit/LumivexSoundChannel.h"

#include <memory>
#include <string>

// Fills sound channel handles for registered sounds, through whatever sound
// device the backend installed. A path that the asset registry does not hold
// gives a handle left unfilled: silent, and it never completes.
class SoundChannelSources {
public:
    // Start plays the sound from its beginning at the volume last set (1 at
    // first), stopping a playback still under way; Stop stops it; SetVolume
    // also changes a playback under way.
    static std::shared_ptr<LumivexSoundChannel> Prepare(const std::string& path);

    // Starts the sound at full volume now; Stop and SetVolume act on that one
    // playback and Start does nothing.
    static std::shared_ptr<LumivexSoundChannel> PlayAtOnce(const std::string& path);
};
