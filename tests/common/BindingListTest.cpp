/*
 * Checks the observable list: what it stores, what it tells its handlers and in what order. A
 * handler installed in SetUp turns each notification into a pair of kind and index, 1 for an
 * addition and 2 for a removal, so tests compare whole sequences. Notifications run inside the
 * changing call, after the change is made, and objects are told apart by identity, not contents.
 */
#include "common/BindingList.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Item {
    std::string Name;
};

using Note = std::pair<int, int>; // kind, index

class BindingListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Also checks on each notification that the sender is this very list and that OldIndex
        // stays -1 for additions and removals.
        list.ListChanged.Add([this](BindingList<Item>& sender, const ListChangedEventArgs& e) {
            EXPECT_EQ(&sender, &list);
            EXPECT_EQ(e.OldIndex, -1);
            notes.push_back({e.ListChangedType, e.NewIndex});
        });
    }

    std::shared_ptr<Item> Make(const std::string& name) { return std::make_shared<Item>(Item{name}); }

    BindingList<Item> list;
    std::vector<Note> notes;
};

TEST_F(BindingListTest, AddAndRemoveNotifyKindAndPositionAfterTheChange)
{
    auto a = Make("A"), b = Make("B"), c = Make("C");
    std::vector<int> countsSeen;
    list.ListChanged.Add(
        [&](BindingList<Item>& sender, const ListChangedEventArgs&) { countsSeen.push_back(sender.Count()); });

    list.Add(a);
    list.Add(b);
    list.Add(c);
    EXPECT_TRUE(list.Remove(c));
    EXPECT_TRUE(list.Remove(a));

    // The removals give C at 2 and then A at 0, each the position held just before the removal.
    EXPECT_EQ(notes, (std::vector<Note>{{1, 0}, {1, 1}, {1, 2}, {2, 2}, {2, 0}}));
    // Handlers see the list already changed: the count is 1 at the first addition and 2 once C has
    // gone.
    EXPECT_EQ(countsSeen, (std::vector<int>{1, 2, 3, 2, 1}));
    EXPECT_EQ(list.At(0), b);
}

TEST_F(BindingListTest, RemovingAnAbsentObjectGivesFalseAndNotifiesNothing)
{
    list.Add(Make("A"));
    // Drops the note of the setup addition so that only the removals count.
    notes.clear();

    // Same contents, different object: identity decides.
    EXPECT_FALSE(list.Remove(Make("A")));
    EXPECT_FALSE(list.Remove(nullptr));
    EXPECT_TRUE(notes.empty());
    EXPECT_EQ(list.Count(), 1);
}

TEST_F(BindingListTest, RemoveTakesTheFirstPositionHoldingThatObject)
{
    auto twice = Make("X");
    list.Add(Make("0"));
    list.Add(twice);
    list.Add(Make("2"));
    list.Add(twice);
    notes.clear();

    ASSERT_TRUE(list.Remove(twice));

    // The list is 0, X, 2, X. Removing X takes index 1 and leaves 0, 2, X, so the other X moves
    // from 3 to 2.
    EXPECT_EQ(notes, (std::vector<Note>{{2, 1}}));
    EXPECT_EQ(list.IndexOf(twice), 2);
    EXPECT_EQ(list.At(1)->Name, "2");
}

TEST_F(BindingListTest, LookupIsByIdentityAndReadingOutsideGivesNull)
{
    auto a = Make("A");
    auto lookalike = Make("A");
    list.Add(a);

    EXPECT_EQ(list.IndexOf(a), 0);
    EXPECT_EQ(list.IndexOf(lookalike), -1);
    EXPECT_TRUE(list.Contains(a));
    EXPECT_FALSE(list.Contains(lookalike));
    EXPECT_EQ(list[0], a);
    // An index past the end or below zero reads as null instead of throwing.
    EXPECT_EQ(list[1], nullptr);
    EXPECT_EQ(list[-1], nullptr);
}

TEST_F(BindingListTest, HandlerChangingAnotherListFinishesThoseNotificationsBeforeTheNextHandler)
{
    BindingList<Item> other;
    std::vector<std::string> log;
    BindingList<Item> first;
    first.ListChanged.Add([&](BindingList<Item>& sender, const ListChangedEventArgs& e) {
        log.push_back("A");
        // This nested addition runs its handlers to the end before returning, so both entries of
        // the other list come before B. Handlers must expect other lists to change in the midst of
        // a notification.
        other.Add(sender.At(e.NewIndex));
    });
    first.ListChanged.Add([&](BindingList<Item>&, const ListChangedEventArgs&) { log.push_back("B"); });
    other.ListChanged.Add([&](BindingList<Item>&, const ListChangedEventArgs&) { log.push_back("other 1"); });
    other.ListChanged.Add([&](BindingList<Item>&, const ListChangedEventArgs&) { log.push_back("other 2"); });

    first.Add(Make("column"));

    EXPECT_EQ(log, (std::vector<std::string>{"A", "other 1", "other 2", "B"}));
}

TEST_F(BindingListTest, FailingHandlerLeavesTheChangeAndStopsLaterHandlers)
{
    bool laterRan = false;
    list.ListChanged.Add([](BindingList<Item>&, const ListChangedEventArgs&) { throw std::runtime_error("refused"); });
    list.ListChanged.Add([&](BindingList<Item>&, const ListChangedEventArgs&) { laterRan = true; });

    auto a = Make("A");
    // The exception reaches the caller but the addition is not undone, so a failed Add still
    // leaves the item in the list.
    EXPECT_THROW(list.Add(a), std::runtime_error);

    EXPECT_EQ(list.IndexOf(a), 0);
    EXPECT_FALSE(laterRan);
}

TEST_F(BindingListTest, EnumerationWalksTheItemsAsTheyWereWhenItStarted)
{
    auto a = Make("A"), b = Make("B");
    list.Add(a);
    list.Add(b);

    std::vector<std::string> seen;
    // The loop walks a snapshot: B is still visited although the first pass removes it, and the
    // items added on the way are not.
    for (const auto& item : list) {
        seen.push_back(item->Name);
        list.Remove(b);
        list.Add(Make("late"));
    }

    EXPECT_EQ(seen, (std::vector<std::string>{"A", "B"}));
}

TEST_F(BindingListTest, RemovedHandleStopsNotifications)
{
    int calls = 0;
    auto handle = list.add_ListChanged([&](BindingList<Item>&, const ListChangedEventArgs&) { ++calls; });
    list.Add(Make("A"));
    // The handle from add_ListChanged identifies the handler to take off.
    list.remove_ListChanged(handle);
    list.Add(Make("B"));

    EXPECT_EQ(calls, 1);
}

} // namespace
