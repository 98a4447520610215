#pragma once

#include "common/SnapshotIterator.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

// A sequence computed when it is enumerated: each enumeration runs the
// producer afresh and walks what it gave. The lazy sequence operations
// (Enumerable.h) give these.
template <class T>
class Sequence {
public:
    using value_type = T;

    Sequence() : produce_([] { return std::vector<T>{}; }) {}
    explicit Sequence(std::function<std::vector<T>()> produce) : produce_(std::move(produce)) {}

    SnapshotIterator<T> begin() const
    {
        return SnapshotIterator<T>(std::make_shared<const std::vector<T>>(produce_()));
    }
    typename SnapshotIterator<T>::Sentinel end() const { return {}; }

    // The elements as they are now.
    std::vector<T> ToVector() const { return produce_(); }

private:
    std::function<std::vector<T>()> produce_;
};
