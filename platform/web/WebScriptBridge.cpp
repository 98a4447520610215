/*
 * Carries script calls both ways between the program and its page. Callbacks sit in one
 * process-wide table under a number; the page gets that number at registration and hands it back
 * through the static Invoke. Call goes the other way and turns a failed script into an exception.
 */
#include "platform/web/WebScriptBridge.h"

#include "platform/Failures.h"
#include "platform/web/WebRuntime.h"

#include <stdexcept>

std::map<int, ScriptBridge::Callback>& WebScriptBridge::Callbacks()
{
    static std::map<int, Callback> callbacks;
    return callbacks;
}

bool WebScriptBridge::RegisterCallback(const std::string& name, Callback callback)
{
    static int nextId = 0;
    if (name.empty() || !callback)
        return false;
    // Stored before the page learns the id, and taken out again when it refuses. Ids are not
    // reused: if 2 is refused, the next is 3.
    int id = ++nextId;
    Callbacks()[id] = std::move(callback);
    if (mw_bridge_register(name.data(), static_cast<int>(name.size()), id))
        return true;
    Callbacks().erase(id);
    return false;
}

void WebScriptBridge::Call(const std::string& scriptText)
{
    if (mw_bridge_call(scriptText.data(), static_cast<int>(scriptText.size())) == 0)
        return;
    char message[1024];
    int n = mw_bridge_error(message, sizeof message);
    throw std::runtime_error("The page's script failed: " + std::string(message, static_cast<std::size_t>(n)));
}

int WebScriptBridge::Invoke(int id, const std::vector<std::string>& args)
{
    auto it = Callbacks().find(id);
    if (it == Callbacks().end())
        return 0;
    // Copy: the callback may register another under the same id's name.
    Callback callback = it->second;
    std::string failure;
    try {
        auto result = callback(args);
        if (!result)
            return 0;
        mw_bridge_result(result->data(), static_cast<int>(result->size()));
        return 1;
    } catch (...) {
        // The exception ends here; its text travels as the result, told apart only by the -1.
        failure = Failures::Current();
    }
    mw_bridge_result(failure.data(), static_cast<int>(failure.size()));
    return -1;
}
