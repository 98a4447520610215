#pragma once

#include "common/BindingList.h"
#include "common/BindingListWithEvents_1.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

// Subscriptions over an observable list. The first three last as long as the
// list and give the list back so that calls can be chained.

// Reports each item added from now on.
template <class T>
BindingList<T>& ForEachNewItem(BindingList<T>& list,
                               std::type_identity_t<std::function<void(const std::shared_ptr<T>&)>> handler)
{
    list.ListChanged.Add([handler = std::move(handler)](BindingList<T>& sender, const ListChangedEventArgs& e) {
        if (e.ListChangedType == ListChangedEventArgs::ItemAdded)
            handler(sender.At(e.NewIndex));
    });
    return list;
}

template <class T>
const std::shared_ptr<BindingList<T>>&
ForEachNewItem(const std::shared_ptr<BindingList<T>>& list,
               std::type_identity_t<std::function<void(const std::shared_ptr<T>&)>> handler)
{
    ForEachNewItem(*list, std::move(handler));
    return list;
}

// Reports each item added from now on, and at once each item already there.
template <class T>
BindingList<T>& ForEachNewOrExistingItem(BindingList<T>& list,
                                         std::type_identity_t<std::function<void(const std::shared_ptr<T>&)>> handler)
{
    ForEachNewItem(list, handler);
    // Walk a copy: an item the handler adds now is reported by the
    // subscription alone.
    for (const auto& item : list.ToArray())
        handler(item);
    return list;
}

template <class T>
const std::shared_ptr<BindingList<T>>&
ForEachNewOrExistingItem(const std::shared_ptr<BindingList<T>>& list,
                         std::type_identity_t<std::function<void(const std::shared_ptr<T>&)>> handler)
{
    ForEachNewOrExistingItem(*list, std::move(handler));
    return list;
}

// Reports each item removed from now on, as the removed object. A private
// copy of the items lets it hand over an item the list has already let go.
template <class T>
BindingList<T>& ForEachItemDeleted(BindingList<T>& list,
                                   std::type_identity_t<std::function<void(const std::shared_ptr<T>&)>> handler)
{
    auto copy = std::make_shared<std::vector<std::shared_ptr<T>>>(list.ToArray());
    list.ListChanged.Add([copy, handler = std::move(handler)](BindingList<T>& sender, const ListChangedEventArgs& e) {
        if (e.ListChangedType == ListChangedEventArgs::ItemAdded) {
            copy->push_back(sender.At(e.NewIndex));
        } else if (e.ListChangedType == ListChangedEventArgs::ItemDeleted) {
            if (e.NewIndex < 0 || e.NewIndex >= static_cast<int>(copy->size()))
                return;
            auto item = (*copy)[e.NewIndex];
            copy->erase(copy->begin() + e.NewIndex);
            handler(item);
        }
    });
    return list;
}

template <class T>
const std::shared_ptr<BindingList<T>>&
ForEachItemDeleted(const std::shared_ptr<BindingList<T>>& list,
                   std::type_identity_t<std::function<void(const std::shared_ptr<T>&)>> handler)
{
    ForEachItemDeleted(*list, std::move(handler));
    return list;
}

// An observer of later additions and removals that Dispose() ends. A null
// list is replaced by a new empty one.
template <class T>
std::shared_ptr<BindingListWithEvents_1<T>> WithEvents(std::shared_ptr<BindingList<T>> list)
{
    return BindingListWithEvents_1<T>::Create(std::move(list));
}
