/*
 * Checks that adding a present key and reading a missing one both throw.
 */
#include "common/Dictionary.h"

#include <gtest/gtest.h>

namespace {

class DictionaryTest : public ::testing::Test {
protected:
    Dictionary<int, int> ranks;
};

TEST_F(DictionaryTest, AddingAPresentKeyFailsAndKeepsTheFirstValue)
{
    ranks.Add(1, 13);
    EXPECT_THROW(ranks.Add(1, 1), std::invalid_argument);
    // The refused addition must not overwrite the 13.
    EXPECT_EQ(ranks[1], 13);
    EXPECT_EQ(ranks.Count(), 1);
}

TEST_F(DictionaryTest, ReadingAMissingKeyFails)
{
    ranks.Add(2, 12);
    EXPECT_TRUE(ranks.ContainsKey(2));
    EXPECT_FALSE(ranks.ContainsKey(3));
    // Unlike std::map, indexing does not insert a default.
    EXPECT_THROW(ranks[3], std::out_of_range);
}

} // namespace
