/*
 * Checks the observer made by WithEvents, which turns list notifications into Added and Removed
 * events carrying the item and its position. It follows the list from its creation until Dispose,
 * and makes a list of its own when given none.
 */
#include "common/BindingListExtensions.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

struct Item {
    std::string Name;
};
using ItemPtr = std::shared_ptr<Item>;

class BindingListWithEvents_1Test : public ::testing::Test {
protected:
    ItemPtr Add(const std::string& name)
    {
        auto item = std::make_shared<Item>(Item{name});
        list->Add(item);
        return item;
    }

    std::shared_ptr<BindingList<Item>> list = std::make_shared<BindingList<Item>>();
};

TEST_F(BindingListWithEvents_1Test, WithEventsReportsLaterChangesWithTheirPositionsUntilDisposed)
{
    auto a = Add("A");
    // A is already in the list and is not reported as added, but its later removal is.
    auto observer = WithEvents(list);
    std::vector<std::pair<std::string, int>> added, removed;
    observer->Added.Add([&](const ItemPtr& item, int index) { added.push_back({item->Name, index}); });
    observer->Removed.Add([&](const ItemPtr& item, int index) { removed.push_back({item->Name, index}); });

    auto b = Add("B");
    list->Remove(a);
    EXPECT_EQ(added, (std::vector<std::pair<std::string, int>>{{"B", 1}}));
    // The position is the one A held before it left.
    EXPECT_EQ(removed, (std::vector<std::pair<std::string, int>>{{"A", 0}}));
    EXPECT_EQ(observer->Source(), list);

    observer->Dispose();
    Add("C");
    list->Remove(b);
    // A second Dispose must be harmless.
    observer->Dispose();

    EXPECT_EQ(observer->Source(), nullptr);
    EXPECT_EQ(added.size(), 1u);
    EXPECT_EQ(removed.size(), 1u);
    // Nothing else subscribed to this list, so zero handlers shows that the observer has detached
    // itself fully.
    EXPECT_EQ(list->ListChanged.HandlerCount(), 0u);
}

TEST_F(BindingListWithEvents_1Test, WithEventsOfNoListObservesANewEmptyOne)
{
    // The item type is spelled out because nullptr gives the compiler nothing to deduce it from.
    auto observer = WithEvents<Item>(nullptr);
    ASSERT_NE(observer->Source(), nullptr);
    EXPECT_EQ(observer->Source()->Count(), 0);

    int adds = 0;
    observer->Added.Add([&](const ItemPtr&, int) { ++adds; });
    observer->Source()->Add(std::make_shared<Item>());
    EXPECT_EQ(adds, 1);
}

} // namespace
