#pragma once

#include "platform/ScriptBridge.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The web page the application runs in, as the application calls into it:
// the dispatcher function the page named, the tokens by which the page and
// the application name each other's functions, and the script text of every
// call. The page's three callbacks are registered here.
class HostPage : public std::enable_shared_from_this<HostPage> {
public:
    using TextAction = std::function<void(const std::string&)>;
    // Hands the page's write and write-line functions to the console writer.
    using ConsoleRequest = std::function<void(TextAction write, TextAction writeLine)>;

    // The page names its dispatcher; the answer says the name was taken.
    static constexpr const char* DispatcherCallback = "__in_Method";
    static constexpr const char* DispatcherAnswer = "02000006";
    // The page asks for the function behind a token to be called with a text.
    static constexpr const char* InvokeCallback = "__in_Method_023377bb__023377e3_0600011c";
    // The page hands over the tokens of its console write and write-line functions.
    static constexpr const char* ConsoleCallback = "__in_Method_0155efaf_06000017";
    // Our own actions are named to the page by this and a running number.
    static constexpr const char* OwnTokenPrefix = "_DefinedByPlugin";

    static std::shared_ptr<HostPage> Create();

    // Registers the three callbacks, each on its own: one the bridge refuses,
    // or that fails, does not keep the next from being registered.
    void RegisterCallbacks(ScriptBridge& bridge, ConsoleRequest console);

    // None until the page names one; an empty name names none.
    const std::optional<std::string>& DispatcherName() const { return dispatcher_; }
    void SetDispatcherName(const std::string& name);

    // The token under which an action of ours is known to the page: the
    // first time it is handed out, the next running number; later, that same
    // token again.
    std::string TokenOf(const std::shared_ptr<TextAction>& action);
    // One of our actions for a token we handed out; for any other token, a
    // page action that calls the dispatcher with that token.
    TextAction Resolve(const std::string& token);
    // Hands the page the script that calls its dispatcher with the token and
    // the text. Fails with NotSupportedException while the page has named no
    // dispatcher; a failure of the page's script passes through.
    void Call(const std::string& token, const std::string& text) const;

    // One argument of a call, to stand between double quotes in the script.
    static std::string Escape(const std::string& argument);
    // "function () { return dispatcher("token", "text"); }"
    static std::string ScriptText(const std::string& dispatcher, const std::string& token, const std::string& text);

private:
    HostPage() = default;

    std::optional<std::string> dispatcher_;
    std::vector<std::pair<std::shared_ptr<TextAction>, std::string>> tokens_;
};
