#pragma once

#include "platform/Console.h"
#include "platform/EventLoop.h"
#include "platform/Sound.h"
#include "platform/Stage.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// Records every play and starts playbacks that end after a set duration of
// virtual time.
class RecordingSoundDevice : public SoundDevice {
public:
    struct Playback;
    void Play(const std::string& path) override { Played.push_back(path); }
    std::shared_ptr<SoundPlayback> Start(const std::string& path, double volume) override;
    // How long a sound plays, in virtual milliseconds (default 500).
    void SetDuration(const std::string& path, int ms) { durations_[path] = ms; }

    std::vector<std::string> Played;
    std::vector<std::shared_ptr<Playback>> Started;

private:
    std::map<std::string, int> durations_;
};

struct RecordingSoundDevice::Playback : SoundPlayback, std::enable_shared_from_this<Playback> {
    std::string Path;
    double Volume = 1;
    bool playing = true;
    std::shared_ptr<class Timer> endTimer;
    void Stop() override;
    void SetVolume(double v) override { Volume = v; }
    bool Playing() const override { return playing; }
};

// Collects whole console lines, gathered as the default output gathers them.
class RecordingConsole : public LineGatheringOutput {
public:
    RecordingConsole() : LineGatheringOutput([this](const std::string& line) { Lines.push_back(line); }) {}
    RecordingConsole(const RecordingConsole&) = delete;
    RecordingConsole& operator=(const RecordingConsole&) = delete;
    std::vector<std::string> Lines;
};

// Drives a stage with virtual time and synthetic pointer input at stage
// coordinates. Creating one resets the event loop to time 0.
class HeadlessDriver {
public:
    explicit HeadlessDriver(int width = 800, int height = 600, std::string sandboxType = "application");
    ~HeadlessDriver();

    const std::shared_ptr<::Stage>& Stage() const { return stage_; }
    void Advance(std::int64_t ms) { EventLoop::Instance().Advance(ms); }
    std::int64_t Now() const { return EventLoop::Instance().Now(); }

    void Move(double x, double y) { stage_->PointerMove({x, y}); }
    void Press(double x, double y) { stage_->PointerDown({x, y}); }
    void Release(double x, double y) { stage_->PointerUp({x, y}); }
    void Click(double x, double y)
    {
        Move(x, y);
        Press(x, y);
        Release(x, y);
    }
    // Press at the first point, move through the others, release at the last,
    // with stepMs of virtual time between the points.
    void Drag(const std::vector<Point>& path, std::int64_t stepMs = 0);

    std::shared_ptr<RecordingSoundDevice> Sounds;
    std::shared_ptr<RecordingConsole> ConsoleLines;
    // Every failure said (Failures::Report) while the driver runs.
    std::shared_ptr<std::vector<std::string>> FailureLines;

private:
    std::shared_ptr<::Stage> stage_;
};
