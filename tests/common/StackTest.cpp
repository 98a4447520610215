/*
 * Checks that a stack gives back the last value pushed, counts what is left, and throws from Pop
 * when it is empty.
 */
#include "common/Stack.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class StackTest : public ::testing::Test {
protected:
    Stack<std::string> history;
};

TEST_F(StackTest, PopsInReverseOrderOfPushesAndClearEmpties)
{
    history.Push("deal");
    history.Push("move 1");
    history.Push("move 2");

    EXPECT_EQ(history.Pop(), "move 2");
    EXPECT_EQ(history.Pop(), "move 1");
    EXPECT_EQ(history.Count(), 1);

    history.Clear();
    EXPECT_EQ(history.Count(), 0);
    EXPECT_THROW(history.Pop(), InvalidOperationException);
}

} // namespace
