#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

// Walks a copy of a sequence's items taken when the walk began, so that the
// sequence may change under a loop without disturbing it.
template <class T>
class SnapshotIterator {
public:
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using reference = const T&;
    using pointer = const T*;
    using iterator_category = std::input_iterator_tag;
    using iterator_concept = std::input_iterator_tag;

    struct Sentinel {};

    SnapshotIterator() = default;
    explicit SnapshotIterator(std::shared_ptr<const std::vector<T>> items) : items_(std::move(items)) {}

    const T& operator*() const { return (*items_)[index_]; }
    const T* operator->() const { return &(*items_)[index_]; }
    SnapshotIterator& operator++()
    {
        ++index_;
        return *this;
    }
    void operator++(int) { ++index_; }

    friend bool operator==(const SnapshotIterator& it, Sentinel)
    {
        return !it.items_ || it.index_ >= it.items_->size();
    }

private:
    std::shared_ptr<const std::vector<T>> items_;
    std::size_t index_ = 0;
};
