#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The bridge to a host web page, when there is one.
class ScriptBridge {
public:
    using Callback = std::function<std::optional<std::string>(const std::vector<std::string>& args)>;
    virtual ~ScriptBridge() = default;
    virtual bool Available() const = 0;
    // Makes the callback callable by the page under the name; false if the
    // page would not take it.
    virtual bool RegisterCallback(const std::string& name, Callback callback) = 0;
    // Hands the page a script text, a function expression without parameters,
    // which the page evaluates and calls.
    virtual void Call(const std::string& scriptText) = 0;

    // The bridge of this run; the desktop has none (Available() is false).
    static ScriptBridge& Current();
    static void SetCurrent(std::shared_ptr<ScriptBridge> bridge);
};
