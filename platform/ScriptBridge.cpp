/*
 * Holds the process-wide bridge; setting null installs one that refuses callbacks and ignores
 * calls.
 */
#include "platform/ScriptBridge.h"

namespace {
class NoBridge : public ScriptBridge {
public:
    bool Available() const override { return false; }
    bool RegisterCallback(const std::string&, Callback) override { return false; }
    void Call(const std::string&) override {}
};

std::shared_ptr<ScriptBridge>& Slot()
{
    static std::shared_ptr<ScriptBridge> bridge = std::make_shared<NoBridge>();
    return bridge;
}
} // namespace

ScriptBridge& ScriptBridge::Current() { return *Slot(); }

// Replacing the bridge may destroy the old one, so a reference from Current must not be kept
// across this.
void ScriptBridge::SetCurrent(std::shared_ptr<ScriptBridge> bridge)
{
    Slot() = bridge ? std::move(bridge) : std::make_shared<NoBridge>();
}
