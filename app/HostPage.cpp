#include "app/HostPage.h"

#include "common/NotSupportedException.h"
#include "platform/Failures.h"

#include <cstdio>

namespace {
const std::string& Arg(const std::vector<std::string>& args, std::size_t i)
{
    static const std::string none;
    return i < args.size() ? args[i] : none;
}

std::string UnicodeEscape(unsigned code)
{
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\u%04X", code);
    return hex;
}
} // namespace

std::shared_ptr<HostPage> HostPage::Create() { return std::shared_ptr<HostPage>(new HostPage()); }

void HostPage::RegisterCallbacks(ScriptBridge& bridge, ConsoleRequest console)
{
    std::weak_ptr<HostPage> weak = weak_from_this();
    auto add = [&bridge](const char* name, ScriptBridge::Callback callback) {
        try {
            bridge.RegisterCallback(name, std::move(callback));
        } catch (...) {
            Failures::Report(std::string("registering the page callback ") + name);
        }
    };

    add(DispatcherCallback, [weak](const std::vector<std::string>& args) -> std::optional<std::string> {
        if (auto page = weak.lock())
            page->SetDispatcherName(Arg(args, 0));
        return DispatcherAnswer;
    });
    add(InvokeCallback, [weak](const std::vector<std::string>& args) -> std::optional<std::string> {
        if (auto page = weak.lock())
            page->Resolve(Arg(args, 0))(Arg(args, 1));
        return std::nullopt;
    });
    add(ConsoleCallback,
        [weak, console = std::move(console)](const std::vector<std::string>& args) -> std::optional<std::string> {
            auto page = weak.lock();
            if (page && console)
                console(page->Resolve(Arg(args, 0)), page->Resolve(Arg(args, 1)));
            return std::nullopt;
        });
}

void HostPage::SetDispatcherName(const std::string& name)
{
    if (name.empty())
        dispatcher_.reset();
    else
        dispatcher_ = name;
}

std::string HostPage::TokenOf(const std::shared_ptr<TextAction>& action)
{
    for (const auto& [own, token] : tokens_)
        if (own == action)
            return token;
    tokens_.emplace_back(action, OwnTokenPrefix + std::to_string(tokens_.size() + 1));
    return tokens_.back().second;
}

HostPage::TextAction HostPage::Resolve(const std::string& token)
{
    for (const auto& [own, ownToken] : tokens_)
        if (ownToken == token)
            return [own = own](const std::string& text) {
                if (*own)
                    (*own)(text);
            };
    // The page action holds the page deliberately: the console writer keeps
    // it for the rest of the run.
    return [page = shared_from_this(), token](const std::string& text) { page->Call(token, text); };
}

void HostPage::Call(const std::string& token, const std::string& text) const
{
    if (!dispatcher_)
        throw NotSupportedException("not supported: the page has named no dispatcher");
    ScriptBridge::Current().Call(ScriptText(*dispatcher_, token, text));
}

// Backslash, double quote, carriage return, line feed and tab take their
// usual escapes. Beyond those, no character of the text may reach the script
// as itself where a page could read it otherwise: the line and paragraph
// separators end a string in scripts older than ES2019 and in tools that
// split the script into lines; the other control characters (NUL above all)
// would be cut or mangled by a page that carries the script as a C string or
// a line; and "<" would let "</script>" or "<!--" end or hide a script
// element the page embeds the text in. Each of those becomes a \uXXXX escape,
// which the page's script turns back into the very same character. Every
// other byte, UTF-8 sequences included, passes unchanged.
std::string HostPage::Escape(const std::string& argument)
{
    std::string out;
    out.reserve(argument.size() + argument.size() / 8 + 2);
    for (std::size_t i = 0; i < argument.size(); ++i) {
        auto c = static_cast<unsigned char>(argument[i]);
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '<':
            out += UnicodeEscape(c);
            break;
        default:
            if (c < 0x20 || c == 0x7F) {
                out += UnicodeEscape(c);
            } else if (c == 0xE2 && i + 2 < argument.size() && static_cast<unsigned char>(argument[i + 1]) == 0x80 &&
                       (static_cast<unsigned char>(argument[i + 2]) == 0xA8 ||
                        static_cast<unsigned char>(argument[i + 2]) == 0xA9)) {
                // U+2028 and U+2029, three bytes in UTF-8.
                out += UnicodeEscape(0x2000 + static_cast<unsigned char>(argument[i + 2]) - 0x80);
                i += 2;
            } else {
                out += static_cast<char>(c);
            }
            break;
        }
    }
    return out;
}

std::string HostPage::ScriptText(const std::string& dispatcher, const std::string& token, const std::string& text)
{
    std::string script = "function () { ";
    script += "return ";
    script += dispatcher;
    script += "(";
    script += "\"" + Escape(token) + "\"";
    script += ", ";
    script += "\"" + Escape(text) + "\"";
    script += ")";
    script += "; }";
    return script;
}
