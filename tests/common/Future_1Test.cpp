/*
 * Checks a signal that carries a value: SetValue stores it and runs the waiting actions, and can
 * succeed only once. Actions come in two forms, plain ones queued through the Future base and ones
 * that receive the value.
 */
#include "common/Future_1.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Table {
    std::string Name;
};

class Future_1Test : public ::testing::Test {
protected:
    Future_1<std::shared_ptr<Table>> currentDeck;
    std::shared_ptr<Table> first = std::make_shared<Table>(Table{"first"});
    std::shared_ptr<Table> second = std::make_shared<Table>(Table{"second"});
};

TEST_F(Future_1Test, ReadsNullUntilSet)
{
    EXPECT_EQ(currentDeck.Value(), nullptr);
    EXPECT_TRUE(currentDeck.CanSignal());

    currentDeck.SetValue(first);

    EXPECT_EQ(currentDeck.Value(), first);
    EXPECT_FALSE(currentDeck.CanSignal());
}

TEST_F(Future_1Test, SecondSetFailsAndKeepsTheFirstValueWithoutRunningActionsAgain)
{
    int runs = 0;
    currentDeck.Future::Continue([&] { ++runs; });
    currentDeck.SetValue(first);

    try {
        // The refused set must leave no trace: Value still gives first and the counter stays at 1.
        currentDeck.SetValue(second);
        FAIL() << "second set accepted";
    } catch (const InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Value can be set only once!");
    }
    EXPECT_EQ(currentDeck.Value(), first);
    EXPECT_EQ(runs, 1);
}

TEST_F(Future_1Test, ActionsSeeTheValueWhetherQueuedBeforeOrAfterTheSet)
{
    std::vector<std::string> seen;
    // The qualified name picks the base version, whose action takes no argument and reads Value()
    // itself. It sees the first table only because the value is stored before the actions run.
    currentDeck.Future::Continue([&] { seen.push_back("signal sees " + currentDeck.Value()->Name); });
    currentDeck.Continue([&](const std::shared_ptr<Table>& t) { seen.push_back("before " + t->Name); });
    EXPECT_TRUE(seen.empty());

    currentDeck.SetValue(first);
    currentDeck.Continue([&](const std::shared_ptr<Table>& t) { seen.push_back("after " + t->Name); });

    EXPECT_EQ(seen, (std::vector<std::string>{"signal sees first", "before first", "after first"}));
}

} // namespace
