#include "toolkit/LumivexSoundChannel.h"

namespace {
// Made once and given to every new handle; replacing a field of one handle
// leaves the others with these.
const std::function<void()>& DoNothing()
{
    static const std::function<void()> action = [] {};
    return action;
}
const std::function<void(double)>& DoNothingWithVolume()
{
    static const std::function<void(double)> action = [](double) {};
    return action;
}
} // namespace

LumivexSoundChannel::LumivexSoundChannel() : Start(DoNothing()), Stop(DoNothing()), SetVolume(DoNothingWithVolume()) {}
