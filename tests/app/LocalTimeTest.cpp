/*
 * Checks the text form of a date, day first and padded with zeros, and the replaceable clock
 * behind the current time. The clock is static state that outlives a test, so the fixture hands it
 * back after each one.
 */
#include "app/LocalTime.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {
std::tm At(int year, int month, int day, int hour, int minute, int second)
{
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so March 2027 is stored as 127 and 2.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}
} // namespace

class LocalTimeTest : public ::testing::Test {
protected:
    void TearDown() override { LocalTime::SetClock(nullptr); }
};

TEST_F(LocalTimeTest, EveryPartIsFilledWithLeadingZeros)
{
    const std::vector<std::pair<std::tm, std::string>> cases{
        {At(2027, 3, 5, 9, 7, 2), "05.03.2027 09:07:02"},   {At(2026, 12, 31, 23, 59, 59), "31.12.2026 23:59:59"},
        {At(2000, 1, 1, 0, 0, 0), "01.01.2000 00:00:00"},   {At(999, 10, 10, 10, 10, 10), "10.10.0999 10:10:10"},
        {At(12345, 6, 7, 8, 9, 0), "07.06.12345 08:09:00"},
    };
    for (const auto& [time, text] : cases)
        EXPECT_EQ(LocalTime::Format(time), text);
}

TEST_F(LocalTimeTest, TheClockCanBeFixedAndGivenBack)
{
    LocalTime::SetClock([] { return At(2027, 3, 5, 9, 7, 2); });
    EXPECT_EQ(LocalTime::Text(), "05.03.2027 09:07:02");
    LocalTime::SetClock(nullptr);
    // The real time can't be predicted, so only its shape is matched.
    EXPECT_TRUE(std::regex_match(LocalTime::Text(), std::regex(R"(\d\d\.\d\d\.\d{4,} \d\d:\d\d:\d\d)")));
}
