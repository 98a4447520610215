#pragma once

#include "common/List.h"
#include "common/ListChangedEventArgs.h"
#include "common/SnapshotIterator.h"
#include "platform/Event.h"

#include <memory>
#include <vector>

// An ordered list of shared objects that tells its subscribers about every
// addition and removal, synchronously, after the change. Items are found and
// removed by object identity, never by value.
template <class T>
class BindingList {
public:
    using Item = std::shared_ptr<T>;
    using value_type = Item;
    using Handler = std::function<void(BindingList&, const ListChangedEventArgs&)>;

    BindingList() = default;
    BindingList(const BindingList&) = delete;
    BindingList& operator=(const BindingList&) = delete;

    // Raised after each change with the list as sender; handlers run in the
    // order subscribed, before Add or Remove returns.
    Event<BindingList&, const ListChangedEventArgs&> ListChanged;

    void Add(Item item)
    {
        items_.Add(std::move(item));
        Notify(ListChangedEventArgs::ItemAdded, Count() - 1);
    }

    // Takes out the first position holding that very object.
    bool Remove(const Item& item)
    {
        int index = IndexOf(item);
        if (index < 0)
            return false;
        items_.RemoveAt(index);
        Notify(ListChangedEventArgs::ItemDeleted, index);
        return true;
    }

    int Count() const { return items_.Count(); }

    // The item at that position; null outside the list.
    Item At(int index) const { return items_.At(index); }
    Item operator[](int index) const { return At(index); }

    int IndexOf(const Item& item) const { return items_.IndexOf(item); }
    bool Contains(const Item& item) const { return IndexOf(item) >= 0; }

    // A copy of the items in order.
    std::vector<Item> ToArray() const { return items_.ToArray(); }

    // Enumeration walks a copy taken when it starts.
    SnapshotIterator<Item> begin() const { return items_.begin(); }
    typename SnapshotIterator<Item>::Sentinel end() const { return {}; }

    // Subscribes a handler; the handle unsubscribes exactly that registration.
    typename Event<BindingList&, const ListChangedEventArgs&>::Handle add_ListChanged(Handler handler)
    {
        return ListChanged.Add(std::move(handler));
    }
    void remove_ListChanged(typename Event<BindingList&, const ListChangedEventArgs&>::Handle& handle)
    {
        handle.Remove();
    }

private:
    void Notify(int kind, int index)
    {
        ListChangedEventArgs args;
        args.ListChangedType = kind;
        args.NewIndex = index;
        ListChanged.Raise(*this, args);
    }

    List<T> items_;
};
