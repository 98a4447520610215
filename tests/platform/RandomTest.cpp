/*
 * Checks the shared random source: its range, its replay from a seed, and its replacement by a
 * function. Every test goes through the same static Random, so TearDown puts an unseeded source
 * back.
 */
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <array>

class RandomTest : public ::testing::Test {
protected:
    void TearDown() override { Random::Unseeded(); }

    static std::vector<double> Draw(int n)
    {
        std::vector<double> out;
        for (int i = 0; i < n; ++i)
            out.push_back(Random::Next());
        return out;
    }
};

TEST_F(RandomTest, DrawsAreUniformInTheHalfOpenUnitRange)
{
    Random::UseSeed(7);
    std::array<int, 10> tenths{};
    for (double r : Draw(20000)) {
        // These asserts also guard the index below: a value of 1.0 would give 10, one past the
        // last tenth.
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
        ++tenths[static_cast<int>(r * 10)];
    }
    // 20000 draws over ten bins make about 2000 each. The seed is fixed, so the counts repeat and
    // the margin of 300 cannot fail now and then.
    for (int count : tenths) {
        EXPECT_GT(count, 1700);
        EXPECT_LT(count, 2300);
    }
}

TEST_F(RandomTest, ASeededSourceReplays)
{
    Random::UseSeed(42);
    auto first = Draw(52);
    Random::UseSeed(42);
    EXPECT_EQ(Draw(52), first);
    Random::UseSeed(43);
    EXPECT_NE(Draw(52), first);
}

TEST_F(RandomTest, UnseededSourcesDiffer)
{
    Random::Unseeded();
    auto first = Draw(8);
    Random::Unseeded();
    EXPECT_NE(Draw(8), first);
}

TEST_F(RandomTest, AnInstalledSourceIsUsedAndKeptBelowOne)
{
    std::vector<double> values{0.25, 0.0, 0.999, 1.0};
    std::size_t i = 0;
    // Nothing bounds the index, so the source must be asked no more than four times.
    Random::SetSource([&] { return values[i++]; });
    auto drawn = Draw(4);
    EXPECT_EQ((std::vector<double>(drawn.begin(), drawn.begin() + 3)), (std::vector<double>{0.25, 0.0, 0.999}));
    // The source returned exactly 1.0, which must be brought below one.
    EXPECT_LT(drawn[3], 1.0);
    EXPECT_GE(drawn[3], 0.0);
}
