#pragma once

#include "platform/ScriptBridge.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// A host page in miniature behind the script bridge. It keeps the callbacks
// that the application registers, and runs each script text it is handed the
// way a browser would run the one form the application sends,
//   function () { return name("…", "…"); }
// decoding the two string literals with the script language's escapes. Any
// other shape, or anything left over, fails like a script error, so a text
// that broke out of its literal shows up as a failure.
class FakeHostPage : public ScriptBridge {
public:
    struct Parsed {
        std::string Function;
        std::string Token;
        std::string Text;
    };

    bool Available() const override { return available; }

    bool RegisterCallback(const std::string& name, Callback callback) override
    {
        if (throwing.count(name))
            throw std::runtime_error("the page threw while taking " + name);
        if (refused.count(name))
            return false;
        Registered.push_back(name);
        callbacks_[name] = std::move(callback);
        return true;
    }

    void Call(const std::string& scriptText) override
    {
        Scripts.push_back(scriptText);
        Parsed call = Parse(scriptText);
        auto f = functions.find(call.Function);
        if (f == functions.end())
            throw std::runtime_error(call.Function + " is not defined");
        f->second(call.Token, call.Text);
    }

    // The page calls one of the application's callbacks.
    std::optional<std::string> Invoke(const std::string& name, const std::vector<std::string>& args)
    {
        auto it = callbacks_.find(name);
        if (it == callbacks_.end())
            throw std::runtime_error(name + " is not defined");
        auto callback = it->second;
        return callback(args);
    }

    static Parsed Parse(const std::string& script)
    {
        std::size_t at = 0;
        auto expect = [&](const std::string& piece) {
            if (script.compare(at, piece.size(), piece) != 0)
                throw std::runtime_error("SyntaxError at " + std::to_string(at) + " in " + script);
            at += piece.size();
        };
        Parsed call;
        expect("function () { return ");
        while (at < script.size() && script[at] != '(')
            call.Function += script[at++];
        expect("(");
        call.Token = Literal(script, at);
        expect(", ");
        call.Text = Literal(script, at);
        expect("); }");
        if (at != script.size())
            throw std::runtime_error("SyntaxError: trailing text in " + script);
        return call;
    }

    // The page's own functions, by name.
    std::map<std::string, std::function<void(const std::string&, const std::string&)>> functions;
    std::set<std::string> refused;
    std::set<std::string> throwing;
    bool available = true;

    std::vector<std::string> Registered;
    std::vector<std::string> Scripts;

private:
    // A double-quoted literal. A raw line break in it is a syntax error, as in
    // a browser; a raw control character or "<" is refused too, which a
    // browser would take, so that the application is held to escaping them.
    static std::string Literal(const std::string& s, std::size_t& at)
    {
        if (at >= s.size() || s[at] != '"')
            throw std::runtime_error("SyntaxError: no string at " + std::to_string(at));
        std::string out;
        for (++at; at < s.size(); ++at) {
            auto c = static_cast<unsigned char>(s[at]);
            if (c == '"') {
                ++at;
                return out;
            }
            if (c < 0x20 || c == 0x7F || c == '<' || s.compare(at, 3, "\xE2\x80\xA8") == 0 ||
                s.compare(at, 3, "\xE2\x80\xA9") == 0)
                throw std::runtime_error("SyntaxError: raw line break, control character or < in a string");
            if (c != '\\') {
                out += static_cast<char>(c);
                continue;
            }
            if (++at >= s.size())
                break;
            switch (s[at]) {
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                auto code = static_cast<std::uint32_t>(std::stoul(s.substr(at + 1, 4), nullptr, 16));
                at += 4;
                AppendUtf8(out, code);
                break;
            }
            default: // \\ and \" stand for themselves
                out += s[at];
                break;
            }
        }
        throw std::runtime_error("SyntaxError: unterminated string");
    }

    static void AppendUtf8(std::string& out, std::uint32_t code)
    {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    std::map<std::string, Callback> callbacks_;
};
