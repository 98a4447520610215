/*
 * Checks a list of shared pointers that compares elements by object, gives null for positions out
 * of range and lets its contents grow during ForEach.
 */
#include "common/List.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Item {
    std::string Name;
};
using ItemPtr = std::shared_ptr<Item>;

class ListTest : public ::testing::Test {
protected:
    ItemPtr Add(const std::string& name)
    {
        auto item = std::make_shared<Item>(Item{name});
        list.Add(item);
        return item;
    }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& item : list)
            names.push_back(item->Name);
        return names;
    }

    List<Item> list;
};

TEST_F(ListTest, RemoveFindsTheFirstPositionOfThatVeryObject)
{
    auto a = Add("A");
    Add("B");
    list.Add(a);

    // An equal name is not enough: this is another object, so nothing is removed. Remove(a) then
    // takes only position 0 of A, B, A.
    EXPECT_FALSE(list.Remove(std::make_shared<Item>(Item{"A"})));
    EXPECT_TRUE(list.Remove(a));
    EXPECT_EQ(Names(), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(list.IndexOf(a), 1);

    list.RemoveAt(0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"A"}));
}

TEST_F(ListTest, ReadingAtOrPastTheEndGivesNull)
{
    auto a = Add("A");
    EXPECT_EQ(list[0], a);
    EXPECT_EQ(list[1], nullptr);
    EXPECT_EQ(list.At(-1), nullptr);
}

TEST_F(ListTest, ForEachAndEnumerationWalkACopy)
{
    Add("A");
    Add("B");
    std::vector<std::string> seen;
    list.ForEach([&](const ItemPtr& item) {
        seen.push_back(item->Name);
        // The walk covers the elements present at its start, so the additions are not visited;
        // otherwise each would add another and the loop would not end.
        Add(item->Name + "'");
    });

    EXPECT_EQ(seen, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "A'", "B'"}));
}

} // namespace
