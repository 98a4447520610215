#pragma once

#include "platform/Sound.h"

#include <string>
#include <unordered_map>

// Plays the registered sounds through Web Audio. The browser decodes every
// sound once, at start; each play is a buffer source of its own, so plays are
// independent and overlap.
class WebSoundDevice : public SoundDevice {
public:
    // Hands every registered sound to the browser to decode.
    void LoadSounds();

    void Play(const std::string& path) override;
    std::shared_ptr<SoundPlayback> Start(const std::string& path, double volume) override;

    // The browser reports that a followed playback played to its end.
    static void PlaybackEnded(int playbackId);

private:
    int SoundId(const std::string& path) const;
    std::unordered_map<std::string, int> soundIds_;
};
