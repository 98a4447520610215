/*
 * Checks helpers for sequences and callables, among them random picks, filtered handlers, walks
 * over neighbours and wrapping access. Tests use plain vectors for simple values, and shared items
 * in a BindingList where object identity or change notices matter. Random picks are made
 * repeatable by Draw, which fixes the number the generator yields; TearDown undoes this after each
 * test.
 */
#include "common/LambdaExtensions.h"
#include "common/BindingList.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

struct Item {
    int Value;
};
using ItemPtr = std::shared_ptr<Item>;

class LambdaExtensionsTest : public ::testing::Test {
protected:
    // The source belongs to Random itself and not to the fixture, so a draw fixed in one test
    // would reach the next ones if it were left in place.
    void TearDown() override { Random::Unseeded(); }

    void Draw(double r)
    {
        Random::SetSource([r] { return r; });
    }

    static std::vector<ItemPtr> Items(std::initializer_list<int> values)
    {
        std::vector<ItemPtr> items;
        for (int v : values)
            items.push_back(std::make_shared<Item>(Item{v}));
        return items;
    }
};

TEST_F(LambdaExtensionsTest, RandomPicksFloorOfDrawTimesTwoToTheThirtyOneMinusOneModuloCount)
{
    struct Case {
        double r;
        int count;
        int index;
    };
    // The draw is scaled to 31 bits before the modulo, so r = 0.5 of 52 is
    // position 11, not 26.
    const Case cases[] = {
        {0.0, 52, 0}, {0.5, 52, 11},       {0.25, 52, 31},      {0.999999999, 52, 20},
        {0.25, 3, 1}, {0.123456789, 3, 2}, {0.999999999, 1, 0},
    };
    // For r = 0.5 the scaled draw is 0.5 * 2147483647 = 1073741823.5, cut to 1073741823, and that
    // modulo 52 leaves 11. With a count of 1 the result is 0 whatever the draw.
    for (const auto& c : cases) {
        Draw(c.r);
        std::vector<int> positions;
        for (int i = 0; i < c.count; ++i)
            positions.push_back(i);
        // Each element equals its own position, so the value picked can be compared with the
        // index.
        EXPECT_EQ(LambdaExtensions::Random(positions), c.index) << "r = " << c.r << ", n = " << c.count;
        EXPECT_EQ(LambdaExtensions::RandomIndex(c.count), c.index);
    }
}

TEST_F(LambdaExtensionsTest, RandomLeavesTheSequenceAloneAndFailsWhenEmpty)
{
    BindingList<Item> undealt;
    auto only = std::make_shared<Item>(Item{7});
    undealt.Add(only);
    Draw(0.7);

    EXPECT_EQ(LambdaExtensions::Random(undealt), only);
    EXPECT_EQ(undealt.Count(), 1);

    undealt.Remove(only);
    try {
        LambdaExtensions::Random(undealt);
        FAIL() << "empty pick accepted";
    } catch (const InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Sequence contains no elements");
    }
}

TEST_F(LambdaExtensionsTest, WhereCounterRunsTheHandlerOnlyOnCallsWhoseCountPasses)
{
    std::vector<int> countsRun;
    int calls = 0;
    // The count given to the condition starts at 0, so count == 2 is met on the third call and on
    // no other; calls runs in step with it and records which call got through.
    auto lastOfThree =
        LambdaExtensions::WhereCounter([&] { countsRun.push_back(calls); }, [](int count) { return count == 2; });

    for (calls = 0; calls < 5; ++calls)
        lastOfThree();

    EXPECT_EQ(countsRun, (std::vector<int>{2}));
    // A null handler still yields something callable, which does nothing even when the condition
    // passes.
    EXPECT_NO_THROW(LambdaExtensions::WhereCounter(nullptr, [](int) { return true; })());
}

TEST_F(LambdaExtensionsTest, ToFilteredChecksTheConditionAtEachCall)
{
    bool open = false;
    int runs = 0;
    // open is captured by reference, so each call reads its current state: of the four calls only
    // the second and third run the handler.
    auto filtered = LambdaExtensions::ToFiltered([&] { ++runs; }, [&] { return open; });

    filtered();
    open = true;
    filtered();
    filtered();
    open = false;
    filtered();

    EXPECT_EQ(runs, 2);
}

TEST_F(LambdaExtensionsTest, AllWithPreviousTestsNeighboursInOrderUpToTheFirstFailure)
{
    struct Case {
        std::vector<int> values;
        bool result;
        std::vector<std::pair<int, int>> tested;
    };
    // Fewer than two elements give no pair, so the result is true without a test. In 3, 4, 1, 0
    // the pair (3, 4) fails since 4 is not 3 - 1, and the walk stops before (4, 1).
    const Case cases[] = {
        {{}, true, {}},
        {{5}, true, {}},
        {{3, 2, 1}, true, {{3, 2}, {2, 1}}},
        {{3, 4, 1, 0}, false, {{3, 4}}},
        {{3, 2, 2, 1}, false, {{3, 2}, {2, 2}}},
    };
    for (const auto& c : cases) {
        std::vector<std::pair<int, int>> tested;
        bool result = LambdaExtensions::AllWithPrevious(c.values, [&](int previous, int current) {
            tested.push_back({previous, current});
            return current == previous - 1;
        });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(tested, c.tested);
    }
}

TEST_F(LambdaExtensionsTest, ForEachWithPreviousVisitsEachPairOfNeighbours)
{
    std::vector<std::pair<int, int>> pairs;
    auto record = [&](int previous, int current) { pairs.push_back({previous, current}); };

    LambdaExtensions::ForEachWithPrevious(std::vector<int>{7}, record);
    EXPECT_TRUE(pairs.empty());

    LambdaExtensions::ForEachWithPrevious(std::vector<int>{1, 2, 3}, record);
    EXPECT_EQ(pairs, (std::vector<std::pair<int, int>>{{1, 2}, {2, 3}}));
}

TEST_F(LambdaExtensionsTest, ForEachGivesIndexesFromZeroAndReturnsTheSequence)
{
    auto list = std::make_shared<BindingList<Item>>();
    for (auto& item : Items({10, 20, 30}))
        list->Add(item);

    std::vector<std::pair<int, int>> seen;
    auto& same = LambdaExtensions::ForEach(*list, [&](const ItemPtr& item, int index) {
        seen.push_back({item->Value, index});
    });
    // Comparing addresses shows that the list itself comes back and not a copy; the overload for a
    // shared pointer likewise returns the same pointer.
    EXPECT_EQ(&same, list.get());
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{10, 0}, {20, 1}, {30, 2}}));

    std::vector<int> values;
    EXPECT_EQ(LambdaExtensions::ForEach(list, [&](const ItemPtr& item) { values.push_back(item->Value); }), list);
    EXPECT_EQ(values, (std::vector<int>{10, 20, 30}));
}

TEST_F(LambdaExtensionsTest, ForEachOfNullNamesTheMissingArgument)
{
    std::shared_ptr<BindingList<Item>> none;
    std::vector<int> values{1};
    std::function<void(const int&)> noAction;

    try {
        LambdaExtensions::ForEach(none, [](const ItemPtr&) {});
        FAIL();
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "array");
    }
    try {
        LambdaExtensions::ForEach(values, noAction);
        FAIL();
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "action");
    }
}

TEST_F(LambdaExtensionsTest, AddRangeAddsOneByOneSoTheListNotifiesPerElement)
{
    BindingList<Item> list;
    std::vector<int> notified;
    list.ListChanged.Add([&](BindingList<Item>& sender, const ListChangedEventArgs& e) {
        // NewIndex can be read back because the element is already in the list when the notice
        // arrives.
        notified.push_back(sender.At(e.NewIndex)->Value);
    });

    LambdaExtensions::AddRange(list, Items({4, 5, 6}));

    EXPECT_EQ(notified, (std::vector<int>{4, 5, 6}));
}

TEST_F(LambdaExtensionsTest, AtModulusWrapsAndGivesNullForNegativePositions)
{
    auto items = Items({0, 1, 2});
    struct Case {
        int i;
        int expected; // -1: null
    };
    // With three items, 7 gives 7 % 3 = 1, while -1 gives null instead of wrapping to the end.
    const Case cases[] = {{0, 0}, {2, 2}, {3, 0}, {7, 1}, {-1, -1}};
    for (const auto& c : cases) {
        auto item = LambdaExtensions::AtModulus(items, c.i);
        if (c.expected < 0)
            EXPECT_EQ(item, nullptr) << c.i;
        else
            EXPECT_EQ(item, items[c.expected]) << c.i;
    }
    // An empty sequence leaves no count to divide by, so it gives null too.
    EXPECT_EQ(LambdaExtensions::AtModulus(std::vector<ItemPtr>{}, 4), nullptr);
}

TEST_F(LambdaExtensionsTest, ApplySkipsNullAndGivesTheValueBack)
{
    int runs = 0;
    auto item = std::make_shared<Item>(Item{1});
    ItemPtr none;

    EXPECT_EQ(LambdaExtensions::Apply(item, [&](const ItemPtr& i) { runs += i->Value; }), item);
    EXPECT_EQ(LambdaExtensions::Apply(none, [&](const ItemPtr&) { runs += 100; }), nullptr);
    EXPECT_EQ(runs, 1);
}

TEST_F(LambdaExtensionsTest, ToArraySelectsAtOnce)
{
    BindingList<Item> list;
    for (auto& item : Items({1, 2}))
        list.Add(item);

    auto doubled = LambdaExtensions::ToArray(list, [](const ItemPtr& i) { return i->Value * 2; });
    // Added after the call, so a lazily evaluated result would contain 6 as well.
    list.Add(std::make_shared<Item>(Item{3}));

    EXPECT_EQ(doubled, (std::vector<int>{2, 4}));
}

} // namespace
