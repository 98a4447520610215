/*
 * Starts sounds in the browser by number and follows those whose caller holds a playback object.
 * LoadSounds has to run first, since it fills the table that turns paths into numbers. The table
 * of followed playbacks is shared by all devices and holds weak pointers, so it keeps no playback
 * alive.
 */
#include "platform/web/WebSoundDevice.h"

#include "platform/Assets.h"
#include "platform/web/WebRuntime.h"

#include <algorithm>
#include <map>

namespace {
class WebPlayback : public SoundPlayback {
public:
    explicit WebPlayback(int id) : id_(id) {}
    void Stop() override;
    void SetVolume(double volume) override
    {
        if (playing_)
            mw_sound_volume(id_, std::clamp(volume, 0.0, 1.0));
    }
    bool Playing() const override { return playing_; }
    void Finish()
    {
        // Cleared before the event, so a handler already sees the playback as over.
        playing_ = false;
        Ended.Raise();
    }

private:
    int id_;
    bool playing_ = true;
};

// The playbacks the browser still plays, by id. A playback that its owner has
// dropped plays on to its end unheard of.
std::map<int, std::weak_ptr<WebPlayback>>& Followed()
{
    static std::map<int, std::weak_ptr<WebPlayback>> playbacks;
    return playbacks;
}

int NextPlaybackId()
{
    static int next = 0;
    return ++next;
}

void WebPlayback::Stop()
{
    if (!playing_)
        return;
    // Ended is not raised for a stop. With the entry gone, a late report of the end for this id
    // finds nothing.
    playing_ = false;
    Followed().erase(id_);
    mw_sound_stop(id_);
}
} // namespace

void WebSoundDevice::LoadSounds()
{
    for (const auto& path : Assets::Paths()) {
        const Asset* asset = Assets::Find(path);
        if (!asset || asset->Kind != AssetKind::Sound)
            continue;
        // Numbers start at 1, which leaves 0 for an unknown path.
        int id = static_cast<int>(soundIds_.size()) + 1;
        soundIds_[path] = id;
        mw_load_sound(id, path.data(), static_cast<int>(path.size()), asset->Bytes.data(),
                      static_cast<int>(asset->Bytes.size()));
    }
}

int WebSoundDevice::SoundId(const std::string& path) const
{
    auto it = soundIds_.find(path);
    return it == soundIds_.end() ? 0 : it->second;
}

void WebSoundDevice::Play(const std::string& path)
{
    // Playback id 0 means nobody follows; NextPlaybackId starts at 1.
    if (int id = SoundId(path))
        mw_sound_start(id, 0, 1.0);
}

std::shared_ptr<SoundPlayback> WebSoundDevice::Start(const std::string& path, double volume)
{
    int id = NextPlaybackId();
    auto playback = std::make_shared<WebPlayback>(id);
    Followed()[id] = playback;
    mw_sound_start(SoundId(path), id, std::clamp(volume, 0.0, 1.0));
    return playback;
}

void WebSoundDevice::PlaybackEnded(int playbackId)
{
    auto it = Followed().find(playbackId);
    if (it == Followed().end())
        return;
    // The lock keeps the playback alive while its handlers run, and the entry is gone before they
    // can start or stop others.
    auto playback = it->second.lock();
    Followed().erase(it);
    if (playback)
        playback->Finish();
}
