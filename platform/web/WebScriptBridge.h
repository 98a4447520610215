#pragma once

#include "platform/ScriptBridge.h"

#include <map>

// The bridge to the page the program runs in. A registered callback becomes a
// function of the page's window; a call hands the page a function expression,
// which the page evaluates in its global scope and calls.
class WebScriptBridge : public ScriptBridge {
public:
    bool Available() const override { return true; }
    bool RegisterCallback(const std::string& name, Callback callback) override;
    // Throws std::runtime_error with the page's message when the script fails.
    void Call(const std::string& scriptText) override;

    // The page called the callback registered under the id. Returns 1 with a
    // result, 0 without one, and -1 when the callback failed (the failure's
    // message is then handed to the page as the result).
    static int Invoke(int id, const std::vector<std::string>& args);

private:
    static std::map<int, Callback>& Callbacks();
};
