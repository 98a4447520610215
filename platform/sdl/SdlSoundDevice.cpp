#include "platform/sdl/SdlSoundDevice.h"

#include "platform/Assets.h"
#include "platform/EventLoop.h"
#include "platform/sdl/SdlEventWait.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace {
constexpr int FirstChannels = 32;
constexpr int MostChannels = 1024;

// SDL2_mixer, and the two dozen libraries it brings along (decoders, a
// synthesiser, the sound servers' clients), is loaded by the worker that
// opens the device rather than with the program: loading and linking them
// took a good part of the time before the first frame. Null until loaded, or
// when it cannot be.
struct MixerLibrary {
    decltype(&Mix_Init) Init;
    decltype(&Mix_Quit) Quit;
    decltype(&Mix_OpenAudio) OpenAudio;
    decltype(&Mix_CloseAudio) CloseAudio;
    decltype(&Mix_AllocateChannels) AllocateChannels;
    decltype(&Mix_ChannelFinished) ChannelFinished;
    decltype(&Mix_HaltChannel) HaltChannel;
    decltype(&Mix_Volume) Volume;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW;
    decltype(&Mix_FreeChunk) FreeChunk;
};

const MixerLibrary* mixer = nullptr;

template <typename F>
bool Find(void* library, const char* name, F& function)
{
    function = reinterpret_cast<F>(SDL_LoadFunction(library, name));
    return function != nullptr;
}

// On the worker; the event thread reads the table only once the worker has
// said it is done.
bool LoadMixer(std::string& failure)
{
    static MixerLibrary loaded;
    if (mixer)
        return true;
    void* library = SDL_LoadObject("libSDL2_mixer-2.0.so.0");
    if (!library) {
        failure = SDL_GetError();
        return false;
    }
    MixerLibrary& m = loaded;
    if (!(Find(library, "Mix_Init", m.Init) && Find(library, "Mix_Quit", m.Quit) &&
          Find(library, "Mix_OpenAudio", m.OpenAudio) && Find(library, "Mix_CloseAudio", m.CloseAudio) &&
          Find(library, "Mix_AllocateChannels", m.AllocateChannels) &&
          Find(library, "Mix_ChannelFinished", m.ChannelFinished) && Find(library, "Mix_HaltChannel", m.HaltChannel) &&
          Find(library, "Mix_Volume", m.Volume) && Find(library, "Mix_PlayChannelTimed", m.PlayChannelTimed) &&
          Find(library, "Mix_LoadWAV_RW", m.LoadWAV_RW) && Find(library, "Mix_FreeChunk", m.FreeChunk))) {
        failure = SDL_GetError();
        SDL_UnloadObject(library);
        return false;
    }
    // Kept loaded for the rest of the run: the mixer's own threads and
    // callbacks live in it.
    mixer = &loaded;
    return true;
}

// Filled by the mixer's audio thread, emptied on the event thread.
std::mutex finishedMutex;
std::vector<int> finishedChannels;

std::weak_ptr<SdlSoundDevice>& OpenDevice()
{
    static std::weak_ptr<SdlSoundDevice> device;
    return device;
}

void SDLCALL ChannelFinished(int channel)
{
    bool wake;
    {
        std::lock_guard lock(finishedMutex);
        wake = finishedChannels.empty();
        finishedChannels.push_back(channel);
    }
    if (wake && SDL_WasInit(SDL_INIT_EVENTS)) {
        SDL_Event e{};
        e.type = SdlSoundDevice::EndedEventType();
        SdlEventWait::Push(e);
    }
}

// Audio libraries print their own complaints while SDL tries one driver after
// another; the one line that counts is ours. The descriptor is the process's:
// while the worker opens the device, whatever else goes to standard error is
// lost too, which at start-up is nothing.
class QuietStandardError {
public:
    QuietStandardError() : saved_(dup(STDERR_FILENO))
    {
        int null = open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0)
            dup2(null, STDERR_FILENO);
        if (null >= 0)
            close(null);
    }
    ~QuietStandardError()
    {
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
    }

private:
    int saved_;
};

// Whether an output device opens at all. Without one the mixer and its
// libraries are never loaded: the run is silent and they would only take up
// memory.
bool OutputOpens(std::string& failure)
{
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = MIX_DEFAULT_FORMAT;
    wanted.channels = 2;
    wanted.samples = 1024;
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, SDL_AUDIO_ALLOW_ANY_CHANGE);
    if (id == 0) {
        failure = SDL_GetError();
        return false;
    }
    SDL_CloseAudioDevice(id);
    return true;
}

bool OpenAudio(std::string& failure)
{
    QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failure = SDL_GetError();
        return false;
    }
    if (!OutputOpens(failure) || !LoadMixer(failure)) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    mixer->Init(MIX_INIT_MP3);
    if (mixer->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        failure = Mix_GetError();
        mixer->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

int MixVolume(double volume) { return int(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME)); }
} // namespace

class SdlSoundDevice::Playback : public SoundPlayback {
public:
    // Not yet on a channel: it plays once Begin gives it one.
    Playback(std::weak_ptr<SdlSoundDevice> device, double volume) : device_(std::move(device)), volume_(volume) {}

    void Stop() override
    {
        if (!playing_)
            return;
        playing_ = false;
        // Halting reports the channel finished like a natural end; with
        // playing_ cleared first, that report raises nothing.
        if (channel_ >= 0 && device_.lock())
            mixer->HaltChannel(channel_);
    }

    void SetVolume(double volume) override
    {
        volume_ = volume;
        if (playing_ && channel_ >= 0 && device_.lock())
            mixer->Volume(channel_, MixVolume(volume));
    }

    bool Playing() const override { return playing_; }
    double Volume() const { return volume_; }

    // Playing on the channel, or, with none to be had, never.
    void Begin(int channel)
    {
        channel_ = channel;
        playing_ = channel >= 0;
    }

    bool Finish()
    {
        bool was = playing_;
        playing_ = false;
        return was;
    }

private:
    std::weak_ptr<SdlSoundDevice> device_;
    int channel_ = -1;
    bool playing_ = true;
    double volume_;
};

std::uint32_t SdlSoundDevice::EndedEventType()
{
    static std::uint32_t type = SDL_RegisterEvents(1);
    return type;
}

std::shared_ptr<SdlSoundDevice> SdlSoundDevice::Install()
{
    if (auto open = OpenDevice().lock())
        return open;
    EndedEventType();
    auto device = std::shared_ptr<SdlSoundDevice>(new SdlSoundDevice());
    OpenDevice() = device;
    Sound::SetDevice(device);
    // The worker touches only what it was given and SDL's audio start; it
    // wakes the event loop with the same event that finished playbacks send.
    device->opening_ = std::thread([self = device.get()] {
        self->audioUp_ = OpenAudio(self->failure_);
        self->openingDone_ = true;
        if (SDL_WasInit(SDL_INIT_EVENTS)) {
            SDL_Event e{};
            e.type = EndedEventType();
            SdlEventWait::Push(e);
        }
        // SDL keeps its error text per thread; a thread it did not start
        // frees that itself.
        SDL_TLSCleanup();
    });
    return device;
}

void SdlSoundDevice::FinishOpening()
{
    if (!opening_.joinable())
        return;
    opening_.join();
    if (!audioUp_) {
        std::fprintf(stderr, "marlowick: no audio device (%s); the game runs silent\n", failure_.c_str());
        // Playbacks started meanwhile stay silent ones: they never end.
        silent_ = true;
        waiting_.clear();
        return;
    }
    TakeOver();
    const std::int64_t now = EventLoop::Instance().Now();
    for (auto& waiting : std::exchange(waiting_, {})) {
        if (waiting.Started) {
            if (waiting.Started->Playing())
                Begin(waiting.Started, waiting.Path);
        } else if (now - waiting.AskedAt <= LatestStartMs) {
            Play(waiting.Path);
        }
    }
}

void SdlSoundDevice::TakeOver()
{
    {
        std::lock_guard lock(finishedMutex);
        finishedChannels.clear();
    }
    busy_.assign(mixer->AllocateChannels(FirstChannels), false);
    owners_.resize(busy_.size());
    mixer->ChannelFinished(&ChannelFinished);
    open_ = true;
}

SdlSoundDevice::~SdlSoundDevice()
{
    if (opening_.joinable())
        opening_.join();
    if (!audioUp_)
        return;
    mixer->ChannelFinished(nullptr);
    mixer->HaltChannel(-1);
    for (auto& [path, loaded] : chunks_)
        if (loaded.Chunk)
            mixer->FreeChunk(loaded.Chunk);
    mixer->CloseAudio();
    mixer->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    std::lock_guard lock(finishedMutex);
    finishedChannels.clear();
}

Mix_Chunk* SdlSoundDevice::Chunk(const std::string& path)
{
    const Asset* asset = Assets::Find(path);
    if (!asset)
        return nullptr;
    auto& loaded = chunks_[path];
    if (loaded.Source != asset->Bytes.data()) {
        if (loaded.Chunk)
            mixer->FreeChunk(loaded.Chunk);
        loaded.Source = asset->Bytes.data();
        loaded.Chunk = mixer->LoadWAV_RW(SDL_RWFromConstMem(asset->Bytes.data(), int(asset->Bytes.size())), 1);
        if (!loaded.Chunk)
            std::fprintf(stderr, "marlowick: cannot decode the sound %s: %s\n", path.c_str(), Mix_GetError());
    }
    return loaded.Chunk;
}

int SdlSoundDevice::PlayOnFreeChannel(Mix_Chunk* chunk, double volume)
{
    // A channel is reused only after its last play was reported finished, so
    // that a report is never taken for a later play on the same channel.
    auto free = std::find(busy_.begin(), busy_.end(), false);
    if (free == busy_.end()) {
        int count = int(busy_.size());
        if (count >= MostChannels)
            return -1;
        count = mixer->AllocateChannels(std::min(count * 2, MostChannels));
        busy_.resize(count, false);
        owners_.resize(count);
        free = std::find(busy_.begin(), busy_.end(), false);
        if (free == busy_.end())
            return -1;
    }
    int channel = int(free - busy_.begin());
    mixer->Volume(channel, MixVolume(volume));
    if (mixer->PlayChannelTimed(channel, chunk, 0, -1) < 0)
        return -1;
    busy_[channel] = true;
    owners_[channel].reset();
    return channel;
}

void SdlSoundDevice::Play(const std::string& path)
{
    if (open_) {
        if (Mix_Chunk* chunk = Chunk(path))
            PlayOnFreeChannel(chunk, 1);
    } else if (!silent_) {
        waiting_.push_back({path, EventLoop::Instance().Now(), nullptr});
    }
}

std::shared_ptr<SoundPlayback> SdlSoundDevice::Start(const std::string& path, double volume)
{
    if (silent_)
        return silence_.Start(path, volume);
    auto playback = std::make_shared<Playback>(weak_from_this(), volume);
    if (open_)
        Begin(playback, path);
    else
        waiting_.push_back({path, EventLoop::Instance().Now(), playback});
    return playback;
}

void SdlSoundDevice::Begin(const std::shared_ptr<Playback>& playback, const std::string& path)
{
    Mix_Chunk* chunk = Chunk(path);
    int channel = chunk ? PlayOnFreeChannel(chunk, playback->Volume()) : -1;
    playback->Begin(channel);
    if (channel >= 0)
        owners_[channel] = playback;
}

void SdlSoundDevice::DeliverEnded()
{
    if (openingDone_)
        FinishOpening();
    std::vector<int> channels;
    {
        std::lock_guard lock(finishedMutex);
        channels.swap(finishedChannels);
    }
    std::vector<std::shared_ptr<Playback>> ended;
    for (int channel : channels) {
        if (channel < 0 || channel >= int(busy_.size()))
            continue;
        busy_[channel] = false;
        if (auto playback = owners_[channel].lock())
            if (playback->Finish())
                ended.push_back(playback);
        owners_[channel].reset();
    }
    // Handlers may start new sounds: raise only once the channels are settled.
    for (const auto& playback : ended)
        playback->Ended.Raise();
}

void SdlSoundDevice::DeliverEndedOfOpenDevice()
{
    if (auto device = OpenDevice().lock())
        device->DeliverEnded();
}
