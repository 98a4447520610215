/*
 * Runs the SDL sound device against the real mixer on SDL's dummy audio driver, with tones
 * generated in memory. A test installs the device, lets it finish opening, starts sounds and then
 * pumps DeliverEnded, through which the end handlers are called on the test's own thread. Results
 * are read both from the playback objects and from the mixer's channels. Later tests cover a
 * driver that can't be opened, requests made before opening is finished, and the toolkit's sound
 * channels on top of the device.
 */
#include "platform/sdl/SdlSoundDevice.h"
#include "platform/Assets.h"
#include "platform/EventLoop.h"
#include "platform/Sound.h"
#include "toolkit/SoundChannelSources.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {
// A mono 16-bit WAV of a quiet tone.
std::vector<unsigned char> ToneWav(int milliseconds)
{
    const int rate = 22050;
    // 60 ms gives 22050 * 60 / 1000 = 1323 samples, and 3000 ms gives 66150.
    const int samples = rate * milliseconds / 1000;
    std::vector<unsigned char> wav;
    // WAV numbers are little-endian, so the lowest byte goes first whatever the host's byte order.
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            wav.push_back((v >> (8 * i)) & 0xFF);
    };
    auto put16 = [&](std::uint16_t v) {
        wav.push_back(v & 0xFF);
        wav.push_back(v >> 8);
    };
    auto text = [&](const char* s) {
        for (int i = 0; i < 4; ++i)
            wav.push_back(static_cast<unsigned char>(s[i]));
    };
    text("RIFF");
    // The size counts what follows this field: 4 bytes for WAVE, 24 for the format chunk, 8 for
    // the data chunk's header, then two bytes a sample. For 1323 samples that is 36 + 2646 = 2682.
    put32(36 + samples * 2);
    text("WAVE");
    text("fmt ");
    put32(16);
    // Format 1 is uncompressed PCM, and the 1 after it is the channel count.
    put16(1);
    put16(1);
    put32(rate);
    // Bytes per second, then bytes per sample frame and bits per sample; the three must agree with
    // the rate and with each other.
    put32(rate * 2);
    put16(2);
    put16(16);
    text("data");
    put32(samples * 2);
    // A step of 0.1 radians at 22050 samples a second is a tone of about 351 Hz; the peak of 1000
    // is far below the 16-bit limit of 32767.
    for (int i = 0; i < samples; ++i)
        put16(std::uint16_t(std::int16_t(1000 * std::sin(i * 0.1))));
    return wav;
}

const std::vector<unsigned char>& ShortTone()
{
    // Built on first use and kept for all tests, so each SetUp registers the same bytes.
    static const auto wav = ToneWav(60);
    return wav;
}

const std::vector<unsigned char>& LongTone()
{
    static const auto wav = ToneWav(3000);
    return wav;
}
} // namespace

class SdlSoundDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set anew for each test, because one of them replaces it with a driver that doesn't
        // exist.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        EventLoop::Reset();
        Assets::Register("test/short.wav", ShortTone());
        Assets::Register("test/long.wav", LongTone());
    }

    void TearDown() override
    {
        // Install leaves the device registered with Sound, so it is taken out there before the
        // fixture drops its own reference.
        Sound::SetDevice(nullptr);
        device.reset();
    }

    void Open()
    {
        device = SdlSoundDevice::Install();
        // Install returns before the device is open, so tests that need real channels wait for the
        // opening here.
        device->FinishOpening();
        ASSERT_TRUE(device->IsOpen());
    }

    // Pumps the event thread's end notices until the condition holds or two
    // seconds pass.
    template <class Condition>
    bool PumpUntil(Condition done)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        // The condition is looked at before the deadline, so an end delivered by the last pump
        // still counts.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            device->DeliverEnded();
        }
        return true;
    }

    // Keeps delivering for the whole time, for tests that must show that no further end arrives.
    void PumpFor(int ms)
    {
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            device->DeliverEnded();
        }
    }

    std::shared_ptr<SdlSoundDevice> device;
};

TEST_F(SdlSoundDeviceTest, PlaysOverlapEachOnItsOwnChannel)
{
    Open();
    // Each tone lasts three seconds, so all 40 overlap, far more than the 8 channels SDL_mixer has
    // by default.
    for (int i = 0; i < 40; ++i)
        device->Play("test/long.wav");
    EXPECT_EQ(Mix_Playing(-1), 40);
}

TEST_F(SdlSoundDeviceTest, PlaybackEndsOnItsOwnOnce)
{
    Open();
    auto playback = device->Start("test/short.wav", 1);
    int ended = 0;
    playback->Ended.Add([&] { ++ended; });
    EXPECT_TRUE(playback->Playing());
    EXPECT_EQ(ended, 0) << "the end is raised by the event thread, not at once";
    ASSERT_TRUE(PumpUntil([&] { return ended > 0; }));
    EXPECT_FALSE(playback->Playing());
    // The end has already come once; pumping on would reveal a second notice for the same
    // playback.
    PumpFor(100);
    EXPECT_EQ(ended, 1);
}

TEST_F(SdlSoundDeviceTest, StoppedPlaybackRaisesNothing)
{
    Open();
    auto stopped = device->Start("test/long.wav", 1);
    auto other = device->Start("test/short.wav", 1);
    int stoppedEnded = 0, otherEnded = 0;
    stopped->Ended.Add([&] { ++stoppedEnded; });
    other->Ended.Add([&] { ++otherEnded; });
    stopped->Stop();
    EXPECT_FALSE(stopped->Playing());
    // Stopping twice must be harmless.
    stopped->Stop();
    // The other sound's end proves that notices do get through, so silence from the stopped one
    // means something.
    ASSERT_TRUE(PumpUntil([&] { return otherEnded > 0; }));
    PumpFor(100);
    EXPECT_EQ(stoppedEnded, 0);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlSoundDeviceTest, ChannelsAreReusedWithoutMixingUpEnds)
{
    Open();
    // Many short sounds one after the other: each end belongs to its own play.
    int ended = 0;
    std::vector<std::shared_ptr<SoundPlayback>> playbacks;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 50; ++i) {
            playbacks.push_back(device->Start("test/short.wav", 0.5));
            playbacks.back()->Ended.Add([&] { ++ended; });
        }
        // The total must be exactly 50, 100 and 150 after the rounds; a lost end runs into the
        // time limit.
        ASSERT_TRUE(PumpUntil([&] { return ended == 50 * (round + 1); }));
    }
    // This sound may take a channel the short ones used, and a leftover notice from them must not
    // end it.
    auto last = device->Start("test/long.wav", 1);
    bool lastEnded = false;
    last->Ended.Add([&] { lastEnded = true; });
    PumpFor(100);
    EXPECT_FALSE(lastEnded);
    EXPECT_TRUE(last->Playing());
}

TEST_F(SdlSoundDeviceTest, VolumeSetsTheChannelVolume)
{
    Open();
    // Passing -1 only queries: the first call returns the number of channels, the other a
    // channel's volume. Volumes come in channel order.
    auto volumeOfPlaying = [] {
        std::vector<int> volumes;
        for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel)
            if (Mix_Playing(channel))
                volumes.push_back(Mix_Volume(channel, -1));
        return volumes;
    };
    auto playback = device->Start("test/long.wav", 0.5);
    EXPECT_EQ(volumeOfPlaying(), std::vector<int>{MIX_MAX_VOLUME / 2});
    playback->SetVolume(0);
    EXPECT_EQ(volumeOfPlaying(), std::vector<int>{0});
    device->Play("test/long.wav");
    // A playback at volume 0 keeps its channel, so the new sound takes another and plays at full
    // volume.
    EXPECT_EQ(volumeOfPlaying(), (std::vector<int>{0, MIX_MAX_VOLUME}));
}

TEST_F(SdlSoundDeviceTest, UnknownSoundPlaysNothingAndNeverEnds)
{
    Open();
    device->Play("test/missing.wav");
    // Even for an unknown sound Start returns a playback object, so callers can use it without a
    // null check.
    auto playback = device->Start("test/missing.wav", 1);
    EXPECT_FALSE(playback->Playing());
    playback->Stop();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlSoundDeviceTest, WithoutAnAudioDeviceTheRunIsSilent)
{
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // Capturing starts before Install so that a message printed while the device opens is caught
    // too.
    testing::internal::CaptureStderr();
    device = SdlSoundDevice::Install();
    auto early = device->Start("test/short.wav", 1);
    device->FinishOpening();
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(device->IsOpen());
    EXPECT_EQ(&Sound::Device(), device.get());
    // One newline means the failure is reported in a single line, not once per sound.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("silent"), std::string::npos) << said;
    // Silent playbacks, whenever started: they play until stopped and never end.
    auto late = device->Start("test/short.wav", 1);
    Sound::Play("test/short.wav");
    PumpFor(100);
    for (const auto& playback : {early, late}) {
        EXPECT_TRUE(playback->Playing());
        EXPECT_NO_THROW(playback->Stop());
        EXPECT_FALSE(playback->Playing());
    }
}

TEST_F(SdlSoundDeviceTest, InstallsItselfAtOnceAndOpensTheDeviceOnAWorker)
{
    device = SdlSoundDevice::Install();
    EXPECT_EQ(&Sound::Device(), device.get());
    EXPECT_EQ(SdlSoundDevice::Install(), device) << "one device a run";
    // FinishOpening isn't called here: pumping alone has to bring the device to the open state.
    ASSERT_TRUE(PumpUntil([&] { return device->IsOpen(); })) << "the worker wakes the event thread when done";
}

TEST_F(SdlSoundDeviceTest, WhatWasAskedForWhileTheDeviceOpenedPlaysOnceItIsOpen)
{
    device = SdlSoundDevice::Install();
    device->Play("test/long.wav"); // too long ago once the device is open
    auto started = device->Start("test/long.wav", 1);
    auto stopped = device->Start("test/long.wav", 1);
    // With L for LatestStartMs, the first Play is 2L old when the device opens and is dropped,
    // while the one made after this step is L old and still plays. The limit doesn't apply to
    // Start: its playback is 2L old as well, yet is heard.
    EventLoop::Instance().Advance(SdlSoundDevice::LatestStartMs);
    device->Play("test/long.wav");
    started->SetVolume(0.5);
    stopped->Stop();
    EXPECT_TRUE(started->Playing());
    EventLoop::Instance().Advance(SdlSoundDevice::LatestStartMs);

    device->FinishOpening();
    ASSERT_TRUE(device->IsOpen());
    std::vector<int> volumes;
    for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel)
        if (Mix_Playing(channel))
            volumes.push_back(Mix_Volume(channel, -1));
    // Sorted because it doesn't matter which channel each sound got; the expected volumes are 64
    // and 128.
    std::sort(volumes.begin(), volumes.end());
    EXPECT_EQ(volumes, (std::vector<int>{MIX_MAX_VOLUME / 2, MIX_MAX_VOLUME}))
        << "the later play and the playback still wanted, at the volume it was given meanwhile";
    EXPECT_TRUE(started->Playing());
    EXPECT_FALSE(stopped->Playing());
}

// The toolkit's sound channel handle, filled by its two sources, on the real mixer.
TEST_F(SdlSoundDeviceTest, SoundChannelPlayedAtOnceCompletesOnceAtItsEnd)
{
    Open();
    // The channel sources take no device argument, so the one under test is made the current
    // device of Sound.
    Sound::SetDevice(device);
    auto channel = SoundChannelSources::PlayAtOnce("test/short.wav");
    int completed = 0;
    channel->PlaybackComplete.Add([&] { ++completed; });
    EXPECT_EQ(Mix_Playing(-1), 1);
    ASSERT_TRUE(PumpUntil([&] { return completed > 0; }));
    PumpFor(100);
    EXPECT_EQ(completed, 1);
}

TEST_F(SdlSoundDeviceTest, SoundChannelStoppedOrRestartedRaisesNothingForTheOldPlayback)
{
    Open();
    Sound::SetDevice(device);
    auto stopped = SoundChannelSources::PlayAtOnce("test/short.wav");
    int stoppedCompleted = 0;
    stopped->PlaybackComplete.Add([&] { ++stoppedCompleted; });
    stopped->Stop();

    auto prepared = SoundChannelSources::Prepare("test/long.wav");
    int preparedCompleted = 0;
    prepared->PlaybackComplete.Add([&] { ++preparedCompleted; });
    // Set before Start, while nothing is playing yet.
    prepared->SetVolume(0.5);
    prepared->Start();
    prepared->Start();
    EXPECT_EQ(Mix_Playing(-1), 1) << "a second Start stops the first playback";
    // Longer than the 60 ms tone, which would have completed by now had Stop not worked, and far
    // shorter than the 3000 ms one, which can't have ended by itself.
    PumpFor(150);
    EXPECT_EQ(stoppedCompleted, 0);
    EXPECT_EQ(preparedCompleted, 0);
    prepared->Stop();
    EXPECT_EQ(Mix_Playing(-1), 0);
}
