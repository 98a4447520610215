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
} // namespace

std::shared_ptr<SoundPlayback> SilentSoundDevice::Start(const std::string&, double)
{
    return std::make_shared<SilentPlayback>();
}

SoundDevice& Sound::Device() { return *Current(); }

void Sound::SetDevice(std::shared_ptr<SoundDevice> device)
{
    Current() = device ? std::move(device) : std::make_shared<SilentSoundDevice>();
}
