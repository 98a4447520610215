/*
 * Hands the options set so far to the advertising package current at that moment.
 */
#include "app/AdOptions.h"

AdOptions::AdOptions()
{
    record_[AdFinishedKey] = std::function<void()>([] {});
    record_[AdStartedKey] = std::function<void()>([] {});
}

void AdOptions::RequestAdvertisement() const { AdvertisingPackage::Current().ShowPreGameAd(record_); }

std::string AdOptions::Resolution(int width, int height)
{
    // 800 and 600 give "800x600".
    return std::to_string(width) + "x" + std::to_string(height);
}
