/*
 * Checks the helpers that run a handler for items entering or leaving a BindingList. They differ
 * in whether items already present are reported, and all of them stay subscribed for later
 * changes. The fixture adds named items and collects the reported names, so order and repeats both
 * show.
 */
#include "common/BindingListExtensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Item {
    std::string Name;
};
using ItemPtr = std::shared_ptr<Item>;

class BindingListExtensionsTest : public ::testing::Test {
protected:
    ItemPtr Add(const std::string& name)
    {
        auto item = std::make_shared<Item>(Item{name});
        list->Add(item);
        return item;
    }

    std::function<void(const ItemPtr&)> Record()
    {
        return [this](const ItemPtr& item) { reported.push_back(item->Name); };
    }

    std::shared_ptr<BindingList<Item>> list = std::make_shared<BindingList<Item>>();
    std::vector<std::string> reported;
};

TEST_F(BindingListExtensionsTest, ForEachNewItemSkipsExistingItemsAndReportsEachLaterAdd)
{
    Add("A");
    Add("B");
    Add("C");

    // The same list comes back by reference, so calls can be chained.
    EXPECT_EQ(&ForEachNewItem(*list, Record()), list.get());
    EXPECT_TRUE(reported.empty());

    Add("D");
    // A removal also raises a list notification, which must not be reported as a new item.
    list->Remove(list->At(0));

    EXPECT_EQ(reported, (std::vector<std::string>{"D"}));
}

TEST_F(BindingListExtensionsTest, ForEachNewOrExistingItemReportsExistingInOrderThenEachAdd)
{
    Add("A");
    Add("B");

    EXPECT_EQ(ForEachNewOrExistingItem(list, Record()), list);
    EXPECT_EQ(reported, (std::vector<std::string>{"A", "B"}));

    Add("C");
    EXPECT_EQ(reported, (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(BindingListExtensionsTest, ForEachNewOrExistingItemReportsAnItemItsHandlerAddsOnce)
{
    Add("A");

    ForEachNewOrExistingItem(list, [this](const ItemPtr& item) {
        reported.push_back(item->Name);
        // Adding while the existing items are being walked could report the child twice, once by
        // the walk and once by the notification. The name test ends the recursion, as the child
        // adds nothing.
        if (item->Name == "A")
            Add("child of A");
    });

    EXPECT_EQ(reported, (std::vector<std::string>{"A", "child of A"}));
    EXPECT_EQ(list->Count(), 2);
}

TEST_F(BindingListExtensionsTest, ForEachItemDeletedHandsOverTheRemovedObject)
{
    auto a = Add("A");
    Add("B");
    auto c = Add("C");
    std::vector<ItemPtr> removed;
    // The notification carries only a kind and an index, and the item has left the list by then,
    // so the helper has to know the removed object itself. This covers items present now as well
    // as those added later, like D.
    ForEachItemDeleted(list, [&](const ItemPtr& item) { removed.push_back(item); });

    auto d = Add("D");
    EXPECT_TRUE(removed.empty());

    list->Remove(c);
    list->Remove(a);
    list->Remove(d);

    EXPECT_EQ(removed, (std::vector<ItemPtr>{c, a, d}));
}

} // namespace
