/*
 * Sends console text to a replaceable output; the default one joins partial writes into whole
 * lines and hands them to a sink. The outputs are created on first use and kept in one shared
 * state.
 */
#include "platform/Console.h"

#include <cstdio>

void LineGatheringOutput::WriteLine(const std::string& text)
{
    // The gathered text is taken out before emitting, so a write made from within emitLine_ starts
    // a new line.
    std::string line = std::move(pending_);
    pending_.clear();
    line += text;
    if (emitLine_)
        emitLine_(line);
}

namespace {
void WriteToStandardOutput(const std::string& line)
{
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

struct ConsoleState {
    std::function<void(const std::string&)> sink = WriteToStandardOutput;
    std::shared_ptr<ConsoleOutput> defaultOut;
    std::shared_ptr<ConsoleOutput> out;
};

ConsoleState& State()
{
    static ConsoleState state;
    return state;
}
} // namespace

std::shared_ptr<ConsoleOutput> Console::DefaultOut()
{
    auto& s = State();
    if (!s.defaultOut)
        s.defaultOut = std::make_shared<LineGatheringOutput>([](const std::string& line) {
            // The sink is looked up for each line, so a later SetDefaultLineSink also reaches an
            // output created earlier.
            if (State().sink)
                State().sink(line);
        });
    return s.defaultOut;
}

std::shared_ptr<ConsoleOutput> Console::Out()
{
    auto& s = State();
    // Setting a null output therefore brings back the default.
    if (!s.out)
        s.out = DefaultOut();
    return s.out;
}

void Console::SetOut(std::shared_ptr<ConsoleOutput> out) { State().out = std::move(out); }

void Console::Write(const std::string& text)
{
    // Hold the output while it runs: it may replace itself.
    auto out = Out();
    out->Write(text);
}

void Console::WriteLine(const std::string& text)
{
    auto out = Out();
    out->WriteLine(text);
}

void Console::SetDefaultLineSink(std::function<void(const std::string&)> sink)
{
    State().sink = sink ? std::move(sink) : WriteToStandardOutput;
}

void Console::Reset()
{
    // The sink is kept; only the outputs are dropped.
    auto& s = State();
    s.out.reset();
    s.defaultOut.reset();
}
