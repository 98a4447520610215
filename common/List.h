/*
 * Keeps shared pointers in a vector and compares them by address, so lookups are linear and the
 * same object may appear more than once. Reads and positional removals check their index instead
 * of failing.
 */
#pragma once

#include "common/SnapshotIterator.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

// A growable list of shared objects, found and removed by identity. Reading
// outside it gives null; enumeration and ForEach walk a copy.
template <class T>
class List {
public:
    using Item = std::shared_ptr<T>;
    using value_type = Item;

    void Add(Item item) { items_.push_back(std::move(item)); }

    template <class R>
    void AddRange(const R& items)
    {
        // The source is copied in full before the first append; its begin and end must share one
        // iterator type.
        for (const auto& item : std::vector<Item>(std::begin(items), std::end(items)))
            items_.push_back(item);
    }

    bool Remove(const Item& item)
    {
        // Only the first occurrence goes; a duplicate further on stays and moves down one
        // position.
        int index = IndexOf(item);
        if (index < 0)
            return false;
        items_.erase(items_.begin() + index);
        return true;
    }

    void RemoveAt(int index)
    {
        // An index outside the list is ignored without a sign to the caller.
        if (index >= 0 && index < Count())
            items_.erase(items_.begin() + index);
    }

    int IndexOf(const Item& item) const
    {
        auto it = std::find(items_.begin(), items_.end(), item);
        return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
    }
    bool Contains(const Item& item) const { return IndexOf(item) >= 0; }

    int Count() const { return static_cast<int>(items_.size()); }
    // A null entry stored in the list reads the same as a position outside it.
    Item At(int index) const { return index >= 0 && index < Count() ? items_[index] : nullptr; }
    Item operator[](int index) const { return At(index); }

    std::vector<Item> ToArray() const { return items_; }

    void ForEach(const std::function<void(const Item&)>& action) const
    {
        for (const auto& item : ToArray())
            action(item);
    }

    SnapshotIterator<Item> begin() const
    {
        // Changes made in a loop body show only in the next walk, at the cost of one vector copy
        // per walk.
        return SnapshotIterator<Item>(std::make_shared<const std::vector<Item>>(items_));
    }
    typename SnapshotIterator<Item>::Sentinel end() const { return {}; }

private:
    std::vector<Item> items_;
};
