#pragma once

#include <functional>
#include <memory>
#include <string>

// Where console text goes. Write adds to the current line; WriteLine ends it.
class ConsoleOutput {
public:
    virtual ~ConsoleOutput() = default;
    virtual void Write(const std::string& text) = 0;
    virtual void WriteLine(const std::string& text) = 0;
};

// The runtime's default output: it gathers the texts of Write and, on
// WriteLine, emits them followed by the line's text as one line.
class LineGatheringOutput : public ConsoleOutput {
public:
    explicit LineGatheringOutput(std::function<void(const std::string&)> emitLine) : emitLine_(std::move(emitLine)) {}
    void Write(const std::string& text) override { pending_ += text; }
    void WriteLine(const std::string& text) override;

private:
    std::function<void(const std::string&)> emitLine_;
    std::string pending_;
};

// The diagnostic console. Its output can be replaced; the default one writes
// whole lines to the backend's line sink (standard output on the desktop, the
// browser console on the web).
class Console {
public:
    static void Write(const std::string& text);
    static void WriteLine(const std::string& text);
    static std::shared_ptr<ConsoleOutput> Out();
    static void SetOut(std::shared_ptr<ConsoleOutput> out);
    // The default output of this run, created on first use.
    static std::shared_ptr<ConsoleOutput> DefaultOut();
    // Where the default output sends its lines; an empty sink goes back to
    // standard output.
    static void SetDefaultLineSink(std::function<void(const std::string&)> sink);
    // Back to a fresh default output (tests).
    static void Reset();
};
