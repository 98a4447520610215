#pragma once

#include "platform/Advertising.h"

#include <functional>
#include <memory>
#include <string>

class Canvas;

// What the application hands the advertising package: each field set is
// stored in a plain record under its own name, replacing what was there.
// Keys never set (such as the package's "no_bg") are left out, so that the
// package's own defaults apply.
class AdOptions {
public:
    static constexpr const char* ClipKey = "clip";
    static constexpr const char* IdKey = "id";
    static constexpr const char* ResKey = "res";
    static constexpr const char* AdFinishedKey = "ad_finished";
    static constexpr const char* AdStartedKey = "ad_started";

    // Stores the two notices as functions that do nothing.
    AdOptions();

    // The clip the advertisement is shown in.
    void SetClip(std::shared_ptr<Canvas> clip) { record_[ClipKey] = std::move(clip); }
    // The advertising service's name for the game.
    void SetId(std::string id) { record_[IdKey] = std::move(id); }
    // "widthxheight" in whole pixels.
    void SetRes(std::string res) { record_[ResKey] = std::move(res); }
    // Called once, when the advertisement is over.
    void SetAdFinished(std::function<void()> done) { record_[AdFinishedKey] = std::move(done); }
    void SetAdStarted(std::function<void()> started) { record_[AdStartedKey] = std::move(started); }

    const AdRecord& Record() const { return record_; }

    // Asks the package to show its pre-game advertisement.
    void RequestAdvertisement() const;

    static std::string Resolution(int width, int height);

private:
    AdRecord record_;
};
