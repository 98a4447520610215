#pragma once

#include "platform/Console.h"

#include <functional>
#include <string>

// The console output that the application installs for itself: each Write
// and WriteLine goes to a replaceable action, so that the text can be kept
// until a host page asks for it, or handed on to the page once it has.
class OutWriter : public ConsoleOutput {
public:
    using TextAction = std::function<void(const std::string&)>;

    // The text of every Write.
    TextAction AtWrite;
    // The text of every WriteLine, without a line end.
    TextAction AtWriteLine;

    void Write(const std::string& text) override;
    void WriteLine(const std::string& text) override;

    // Texts pass through as they are; this is what they are said to be in.
    static constexpr const char* Encoding = "utf-8";
};
