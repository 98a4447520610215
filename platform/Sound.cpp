/*
 * Keeps the process-wide sound device and a count of its uses; setting a null device installs a
 * silent one.
 */
#include "platform/Sound.h"

namespace {
class SilentPlayback : public SoundPlayback {
public:
    void Stop() override { playing_ = false; }
    void SetVolume(double) override {}
    bool Playing() const override { return playing_; }

private:
    bool playing_ = true;
};

std::shared_ptr<SoundDevice>& Current()
{
    static std::shared_ptr<SoundDevice> device = std::make_shared<SilentSoundDevice>();
    return device;
}
std::uint64_t& UseCount()
{
    static std::uint64_t uses = 0;
    return uses;
}
} // namespace

std::shared_ptr<SoundPlayback> SilentSoundDevice::Start(const std::string&, double)
{
    return std::make_shared<SilentPlayback>();
}

// The count rises with each fetch, whether or not a sound follows, so a caller that keeps the
// reference is counted once.
SoundDevice& Sound::Device()
{
    ++UseCount();
    return *Current();
}

std::uint64_t Sound::Uses() { return UseCount(); }

void Sound::SetDevice(std::shared_ptr<SoundDevice> device)
{
    Current() = device ? std::move(device) : std::make_shared<SilentSoundDevice>();
}
