/*
 * Keeps its items in a vector whose back is the top, so pushing and popping never shift the
 * others.
 */
#pragma once

#include "common/InvalidOperationException.h"

#include <utility>
#include <vector>

// A last-in first-out stack.
template <class T>
class Stack {
public:
    void Push(T item) { items_.push_back(std::move(item)); }

    // Popping an empty stack fails.
    T Pop()
    {
        if (items_.empty())
            throw InvalidOperationException("Stack empty.");
        // Moved out before pop_back destroys the slot; a reference that Peek gave to it dies here
        // too.
        T item = std::move(items_.back());
        items_.pop_back();
        return item;
    }

    const T& Peek() const
    {
        if (items_.empty())
            throw InvalidOperationException("Stack empty.");
        return items_.back();
    }

    void Clear() { items_.clear(); }
    int Count() const { return static_cast<int>(items_.size()); }

private:
    std::vector<T> items_;
};
