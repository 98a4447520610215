#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>

class Canvas;

// The plain record of named values handed to the advertising package.
using AdValue = std::variant<std::shared_ptr<Canvas>, std::string, std::function<void()>, bool>;
using AdRecord = std::map<std::string, AdValue>;

// Shows a pre-game advertisement in the record's "clip", for the game "id", at
// the resolution "res", and calls "ad_finished" once when it is over.
class AdvertisingPackage {
public:
    virtual ~AdvertisingPackage() = default;
    virtual void ShowPreGameAd(const AdRecord& options) = 0;

    static AdvertisingPackage& Current();
    static void SetCurrent(std::shared_ptr<AdvertisingPackage> package);
};
