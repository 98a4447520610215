/*
 * Checks the sequence helpers on a BindingList and on each other's results. Where, Select and
 * Concat only describe a sequence and read the source when enumerated, while ToList copies at
 * once. The helpers also differ on empty input: Last throws, the OrDefault forms give null.
 */
#include "common/Enumerable.h"
#include "common/BindingList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Item {
    int Value;
};
using ItemPtr = std::shared_ptr<Item>;

class EnumerableTest : public ::testing::Test {
protected:
    ItemPtr Add(int value)
    {
        auto item = std::make_shared<Item>(Item{value});
        list.Add(item);
        return item;
    }

    template <class R>
    static std::vector<int> Values(const R& sequence)
    {
        std::vector<int> values;
        for (const auto& v : sequence)
            values.push_back(v);
        return values;
    }

    BindingList<Item> list;
};

TEST_F(EnumerableTest, LastOfAnEmptySequenceFailsAndLastOrDefaultGivesNull)
{
    try {
        Enumerable::Last(list);
        FAIL() << "Last of nothing";
    } catch (const InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Sequence contains no elements");
    }
    EXPECT_EQ(Enumerable::LastOrDefault(list), nullptr);

    Add(1);
    auto last = Add(2);
    EXPECT_EQ(Enumerable::Last(list), last);
    EXPECT_EQ(Enumerable::LastOrDefault(list), last);
}

TEST_F(EnumerableTest, LazyOperationsSeeTheListAsItIsWhenEnumerated)
{
    Add(1);
    // The source must outlive these sequences, which read it later.
    auto evens = Enumerable::Where(list, [](const ItemPtr& i) { return i->Value % 2 == 0; });
    auto values = Enumerable::Select(list, [](const ItemPtr& i) { return i->Value; });
    auto indexed = Enumerable::Select(list, [](const ItemPtr& i, int index) { return i->Value * 10 + index; });
    Add(2);
    Add(4);

    EXPECT_EQ(Values(values), (std::vector<int>{1, 2, 4}));
    // Value times ten plus position: 1, 2, 4 at 0, 1, 2 give 10, 21, 42.
    EXPECT_EQ(Values(indexed), (std::vector<int>{10, 21, 42}));
    EXPECT_EQ(Enumerable::ToArray(evens).size(), 2u);

    auto both = Enumerable::Concat(values, Enumerable::Range(7, 2));
    // Added after Concat, yet enumerated, because the parts are read late too.
    Add(5);
    EXPECT_EQ(Values(both), (std::vector<int>{1, 2, 4, 5, 7, 8}));
}

TEST_F(EnumerableTest, RangeCountsFromStartAndRefusesANegativeCount)
{
    EXPECT_EQ(Values(Enumerable::Range(3, 4)), (std::vector<int>{3, 4, 5, 6}));
    EXPECT_TRUE(Values(Enumerable::Range(3, 0)).empty());
    // The refusal comes from the call itself, before any enumeration.
    EXPECT_THROW(Enumerable::Range(0, -1), InvalidOperationException);
}

TEST_F(EnumerableTest, AnyAllAndFirstOrDefaultOnEmptyAndFilledSequences)
{
    auto big = [](const ItemPtr& i) { return i->Value > 5; };
    EXPECT_FALSE(Enumerable::Any(list));
    EXPECT_FALSE(Enumerable::Any(list, big));
    // All holds for an empty sequence, as no item breaks the condition.
    EXPECT_TRUE(Enumerable::All(list, big));
    EXPECT_EQ(Enumerable::FirstOrDefault(list, big), nullptr);

    Add(3);
    auto firstBig = Add(8);
    Add(9);
    int tested = 0;
    EXPECT_FALSE(Enumerable::All(list, [&](const ItemPtr& i) {
        ++tested;
        return i->Value < 5;
    }));
    // All stops at the first failure: 3 passes, 8 fails and 9 is not tested.
    EXPECT_EQ(tested, 2);
    EXPECT_TRUE(Enumerable::Any(list, big));
    EXPECT_EQ(Enumerable::FirstOrDefault(list, big), firstBig);
}

TEST_F(EnumerableTest, OrderByIsAscendingByKey)
{
    for (int v : {4, 1, 3, 2})
        Add(v);
    // The OrderBy result is a temporary, so Select has to keep hold of it until ordered is
    // enumerated.
    auto ordered = Enumerable::Select(Enumerable::OrderBy(list, [](const ItemPtr& i) { return i->Value; }),
                                      [](const ItemPtr& i) { return i->Value; });
    EXPECT_EQ(Values(ordered), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(EnumerableTest, ToListIsACopyMadeAtOnce)
{
    Add(1);
    auto copy = Enumerable::ToList(list);
    // The copy is independent of the list, so it keeps its single item.
    Add(2);
    EXPECT_EQ(copy.size(), 1u);
}

} // namespace
