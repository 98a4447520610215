/*
 * Reports exceptions from inside catch blocks, where the one being handled can be looked up
 * without being passed, and checks the resulting lines.
 */
#include "platform/Failures.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

TEST(FailuresTest, EachFailureIsSaidInOneLineWithWhereAndWhat)
{
    std::vector<std::string> lines;
    Failures::SetSink([&](const std::string& line) { lines.push_back(line); });
    try {
        throw std::runtime_error("the page threw");
    } catch (...) {
        Failures::Report("calling the page");
    }
    try {
        // An int carries no message, so the text is a fixed one.
        throw 42;
    } catch (...) {
        Failures::Report("a tick");
    }
    Failures::SetSink(nullptr);
    EXPECT_EQ(lines, (std::vector<std::string>{"calling the page: the page threw", "a tick: unknown failure"}));
}
