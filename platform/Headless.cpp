/*
 * Runs a stage on virtual time while sounds, console lines and failures are recorded. The
 * constructor replaces the process-wide loop, console, failure sink and sound device, and the
 * destructor resets them, so drivers alive at the same time would disturb each other.
 */
#include "platform/Headless.h"

#include "platform/Failures.h"
#include "platform/Timer.h"

std::shared_ptr<SoundPlayback> RecordingSoundDevice::Start(const std::string& path, double volume)
{
    auto playback = std::make_shared<Playback>();
    playback->Path = path;
    playback->Volume = volume;
    auto it = durations_.find(path);
    playback->endTimer = Timer::Create(it == durations_.end() ? 500 : it->second);
    // Held weakly to avoid a cycle: the playback owns the timer, whose handler would otherwise own
    // the playback.
    playback->endTimer->Tick.Add([weak = std::weak_ptr(playback)] {
        auto p = weak.lock();
        if (!p)
            return;
        // The timer would tick again after another interval, so it stops first; Ended handlers
        // already see playing as false.
        p->endTimer->Stop();
        p->playing = false;
        p->Ended.Raise();
    });
    playback->endTimer->Start();
    Started.push_back(playback);
    return playback;
}

void RecordingSoundDevice::Playback::Stop()
{
    playing = false;
    if (endTimer)
        endTimer->Stop();
}

HeadlessDriver::HeadlessDriver(int width, int height, std::string sandboxType)
    : Sounds(std::make_shared<RecordingSoundDevice>()), ConsoleLines(std::make_shared<RecordingConsole>()),
      FailureLines(std::make_shared<std::vector<std::string>>()),
      stage_(::Stage::Create(width, height, std::move(sandboxType)))
{
    EventLoop::Reset();
    Console::Reset();
    Console::SetDefaultLineSink([lines = ConsoleLines](const std::string& line) { lines->Lines.push_back(line); });
    Failures::SetSink([lines = FailureLines](const std::string& line) { lines->push_back(line); });
    Sound::SetDevice(Sounds);
}

HeadlessDriver::~HeadlessDriver()
{
    EventLoop::Reset();
    Console::Reset();
    Console::SetDefaultLineSink(nullptr);
    Failures::SetSink(nullptr);
    Sound::SetDevice(nullptr);
}

// Three points with stepMs 10 take 20 ms: press at 0, moves at 10 and 20, release at 20.
void HeadlessDriver::Drag(const std::vector<Point>& path, std::int64_t stepMs)
{
    if (path.empty())
        return;
    Move(path.front().X, path.front().Y);
    Press(path.front().X, path.front().Y);
    for (std::size_t i = 1; i < path.size(); ++i) {
        if (stepMs)
            Advance(stepMs);
        Move(path[i].X, path[i].Y);
    }
    Release(path.back().X, path.back().Y);
}
