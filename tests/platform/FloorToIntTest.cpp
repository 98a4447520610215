/*
 * Checks the conversion from double to a 32-bit integer by a table: round down, then keep the low
 * 32 bits as a signed value. A plain cast would be undefined for the large values.
 */
#include "platform/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

class FloorToIntTest : public ::testing::Test {};

TEST_F(FloorToIntTest, RoundsTowardsNegativeInfinityAndKeepsTheLowThirtyTwoBits)
{
    struct Case {
        double value;
        std::int32_t expected;
    };
    // 2147483648 is 2^31, whose low bits read as -2147483648; one below the lowest value wraps to
    // 2147483647. 0.29 / 0.01 falls just short of 29 in binary, so it gives 28. Sums such as 2^60
    // + 768 are exact in a double, so their low bits are known.
    for (const auto& c : std::vector<Case>{
             {0.0, 0},
             {-0.0, 0},
             {2.9, 2},
             {2.0, 2},
             {-0.5, -1},
             {-2.0, -2},
             {-2.1, -3},
             {0.29 / 0.01, 28},
             {2147483647.0, 2147483647},
             {2147483647.5, 2147483647},
             {2147483648.0, -2147483648},
             {-2147483648.0, -2147483648},
             {-2147483649.0, 2147483647},
             {4294967296.0, 0},
             {4294967296.0 + 5, 5},
             {4294967296.0 + 5.75, 5},
             {-4294967296.0 - 1, -1},
             {std::ldexp(1.0, 52) + 7, 7},
             {std::ldexp(1.0, 60) + 768, 768},
             {std::ldexp(1.0, 70) + std::ldexp(1.0, 20), 1 << 20},
             {-std::ldexp(1.0, 70) - std::ldexp(1.0, 20), -(1 << 20)},
             {std::ldexp(1.0, 90), 0},
         })
        EXPECT_EQ(FloorToInt(c.value), c.expected) << std::hexfloat << c.value;
}

TEST_F(FloorToIntTest, NonFiniteValuesGiveZero)
{
    // These have no low bits to keep, so zero is the agreed answer.
    EXPECT_EQ(FloorToInt(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(FloorToInt(std::numeric_limits<double>::infinity()), 0);
    EXPECT_EQ(FloorToInt(-std::numeric_limits<double>::infinity()), 0);
}
