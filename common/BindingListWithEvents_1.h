#pragma once

#include "common/BindingList.h"
#include "platform/Event.h"

#include <memory>
#include <vector>

// Observes an observable list and reports each later addition and removal
// with the item itself, until disposed. Items already in the list are not
// reported: walk Source() for those.
template <class T>
class BindingListWithEvents_1 : public std::enable_shared_from_this<BindingListWithEvents_1<T>> {
public:
    using Item = std::shared_ptr<T>;

    // A null list is replaced by a new empty one.
    static std::shared_ptr<BindingListWithEvents_1> Create(std::shared_ptr<BindingList<T>> list)
    {
        if (!list)
            list = std::make_shared<BindingList<T>>();
        auto self = std::shared_ptr<BindingListWithEvents_1>(new BindingListWithEvents_1());
        self->source_ = list;
        self->copy_ = list->ToArray();
        std::weak_ptr<BindingListWithEvents_1> weak = self;
        self->subscription_ = list->ListChanged.Add([weak](BindingList<T>& sender, const ListChangedEventArgs& e) {
            if (auto observer = weak.lock())
                observer->OnListChanged(sender, e);
        });
        return self;
    }

    ~BindingListWithEvents_1() { subscription_.Remove(); }

    // The observed list; null once disposed.
    const std::shared_ptr<BindingList<T>>& Source() const { return source_; }

    Event<const Item&, int> Added;
    Event<const Item&, int> Removed;

    // Ends the observation; later calls do nothing.
    void Dispose()
    {
        if (!source_)
            return;
        subscription_.Remove();
        copy_.clear();
        source_.reset();
    }

private:
    BindingListWithEvents_1() = default;

    void OnListChanged(BindingList<T>& sender, const ListChangedEventArgs& e)
    {
        if (e.ListChangedType == ListChangedEventArgs::ItemAdded) {
            Item item = sender.At(e.NewIndex);
            copy_.push_back(item);
            Added.Raise(item, e.NewIndex);
        } else if (e.ListChangedType == ListChangedEventArgs::ItemDeleted) {
            if (e.NewIndex < 0 || e.NewIndex >= static_cast<int>(copy_.size()))
                return;
            Item item = copy_[e.NewIndex];
            copy_.erase(copy_.begin() + e.NewIndex);
            Removed.Raise(item, e.NewIndex);
        }
    }

    std::shared_ptr<BindingList<T>> source_;
    std::vector<Item> copy_;
    typename Event<BindingList<T>&, const ListChangedEventArgs&>::Handle subscription_;
};
