/*
 * Turns the exception being handled into one line and hands it to a replaceable process-wide sink,
 * standard error unless another is set.
 */
#include "platform/Failures.h"

#include <cstdio>
#include <exception>

namespace {
void WriteToStandardError(const std::string& line) { std::fprintf(stderr, "marlowick: %s\n", line.c_str()); }

std::function<void(const std::string&)>& Sink()
{
    static std::function<void(const std::string&)> sink = WriteToStandardError;
    return sink;
}
} // namespace

std::string Failures::Current()
{
    try {
        // Rethrows the exception being handled to learn its type; with none being handled, this
        // ends in std::terminate.
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown failure";
    }
}

void Failures::Report(const std::string& where) { Sink()(where + ": " + Current()); }

void Failures::SetSink(std::function<void(const std::string&)> sink)
{
    Sink() = sink ? std::move(sink) : WriteToStandardError;
}
