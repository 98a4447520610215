/*
 * Wires a channel's function slots to playbacks on the sound device. The slots own a small shared
 * state holding the current playback and its end subscription, while links back to the channel and
 * from the end handlers are weak, so these objects do not keep one another alive. Prepare makes a
 * new playback at each Start; PlayAtOnce starts its single one before returning.
 */
#include "toolkit/SoundChannelSources.h"

#include "platform/Assets.h"
#include "platform/Sound.h"

namespace {
struct PreparedState {
    std::string Path;
    double Volume = 1;
    std::shared_ptr<SoundPlayback> UnderWay;
    Event<>::Handle Ended;
    std::weak_ptr<LumivexSoundChannel> Channel;

    void StopUnderWay()
    {
        if (!UnderWay)
            return;
        // Unsubscribing comes before Stop, so an end reported because of the stop does not count
        // as completion. UnderWay is emptied first too, and the local pointer keeps the playback
        // alive through the call.
        Ended.Remove();
        auto stopped = std::exchange(UnderWay, nullptr);
        stopped->Stop();
    }
};

struct PlayedState {
    std::shared_ptr<SoundPlayback> Playback;
    Event<>::Handle Ended;
};
} // namespace

std::shared_ptr<LumivexSoundChannel> SoundChannelSources::Prepare(const std::string& path)
{
    auto channel = std::make_shared<LumivexSoundChannel>();
    if (!Assets::Find(path))
        return channel;

    auto state = std::make_shared<PreparedState>();
    state->Path = path;
    state->Channel = channel;

    channel->SetVolume = [state](double volume) {
        state->Volume = volume;
        if (state->UnderWay)
            state->UnderWay->SetVolume(volume);
    };
    channel->Start = [state, weakState = std::weak_ptr(state)] {
        state->StopUnderWay();
        auto playback = Sound::Device().Start(state->Path, state->Volume);
        state->UnderWay = playback;
        // Only the playback under way may complete: one that was stopped, or
        // replaced by a later Start, raises nothing even if its device still
        // reports an end.
        state->Ended = playback->Ended.Add([weakState, weakPlayback = std::weak_ptr(playback)] {
            auto s = weakState.lock();
            auto p = weakPlayback.lock();
            if (!s || !p || s->UnderWay != p)
                return;
            // Cleared before completion is raised: a handler that calls Start again finds nothing
            // to stop, and its new playback is not wiped afterwards.
            s->Ended.Remove();
            s->UnderWay.reset();
            if (auto c = s->Channel.lock())
                c->RaisePlaybackComplete();
        });
    };
    channel->Stop = [state] { state->StopUnderWay(); };
    return channel;
}

std::shared_ptr<LumivexSoundChannel> SoundChannelSources::PlayAtOnce(const std::string& path)
{
    auto channel = std::make_shared<LumivexSoundChannel>();
    if (!Assets::Find(path))
        return channel;

    auto state = std::make_shared<PlayedState>();
    state->Playback = Sound::Device().Start(path, 1);
    state->Ended = state->Playback->Ended.Add([weakState = std::weak_ptr(state), weakChannel = std::weak_ptr(channel)] {
        auto s = weakState.lock();
        if (!s)
            return;
        // At most once.
        s->Ended.Remove();
        if (auto c = weakChannel.lock())
            c->RaisePlaybackComplete();
    });
    // Detached before stopping, so a playback cut short raises no completion.
    channel->Stop = [state] {
        state->Ended.Remove();
        state->Playback->Stop();
    };
    channel->SetVolume = [state](double volume) { state->Playback->SetVolume(volume); };
    return channel;
}
