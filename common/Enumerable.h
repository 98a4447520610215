/*
 * Builds lazy sequences and answers questions about sources that a range-based for can walk. An
 * operation that returns a Sequence wraps a lambda which fills a whole vector when it runs, so
 * selectors, predicates and keys are called then, not where the operation is written. The others,
 * apart from AsEnumerable, read their source at once and so set off the lazy work queued behind
 * it.
 */
#pragma once

#include "common/InvalidOperationException.h"
#include "common/Sequence.h"
#include "common/SequenceTraits.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

// The standard sequence operations. Those that give a sequence compute it
// when it is enumerated; an lvalue source is referred to, not copied, and
// must outlive the result.
namespace Enumerable {

// start, start + 1, … for count numbers; a negative count fails.
inline Sequence<int> Range(int start, int count)
{
    // Checked outside the lambda, so a negative count fails at the call and not at the first
    // enumeration. Range(3, 4) gives 3, 4, 5, 6; a count of 0 gives an empty sequence.
    if (count < 0)
        throw InvalidOperationException("ArgumentOutOfRange: count");
    return Sequence<int>([start, count] {
        std::vector<int> items;
        items.reserve(count);
        for (int i = 0; i < count; ++i)
            items.push_back(start + i);
        return items;
    });
}

template <class R, class F>
auto Select(R&& source, F selector)
{
    using E = SequenceTraits::Element<R>;
    // A selector that accepts an int after the item is given the index, even if it could also be
    // called with the item alone.
    if constexpr (std::is_invocable_v<F, const E&, int>) {
        using U = std::remove_cvref_t<std::invoke_result_t<F, const E&, int>>;
        return Sequence<U>([held = SequenceTraits::Hold(std::forward<R>(source)), selector] {
            std::vector<U> items;
            // Local to the lambda, so numbering starts from 0 on each run.
            int index = 0;
            for (auto&& item : *held)
                items.push_back(selector(item, index++));
            return items;
        });
    } else {
        using U = std::remove_cvref_t<std::invoke_result_t<F, const E&>>;
        return Sequence<U>([held = SequenceTraits::Hold(std::forward<R>(source)), selector] {
            std::vector<U> items;
            for (auto&& item : *held)
                items.push_back(selector(item));
            return items;
        });
    }
}

// Keeps the matching elements in source order. The predicate is captured by value in a non-mutable
// lambda, so it must be callable as const.
template <class R, class P>
auto Where(R&& source, P predicate)
{
    using E = SequenceTraits::Element<R>;
    return Sequence<E>([held = SequenceTraits::Hold(std::forward<R>(source)), predicate] {
        std::vector<E> items;
        for (auto&& item : *held)
            if (predicate(item))
                items.push_back(item);
        return items;
    });
}

// The element type comes from the first source, so elements of the second must convert to it.
template <class A, class B>
auto Concat(A&& first, B&& second)
{
    using E = SequenceTraits::Element<A>;
    return Sequence<E>(
        [a = SequenceTraits::Hold(std::forward<A>(first)), b = SequenceTraits::Hold(std::forward<B>(second))] {
            std::vector<E> items;
            for (auto&& item : *a)
                items.push_back(item);
            for (auto&& item : *b)
                items.push_back(item);
            return items;
        });
}

// Hands back the same object by reference without copying, so a result taken from a temporary is
// valid only within that full expression.
template <class R>
R&& AsEnumerable(R&& source)
{
    return std::forward<R>(source);
}

// Ascending by key; equal keys keep their order.
template <class R, class K>
auto OrderBy(R&& source, K key)
{
    using E = SequenceTraits::Element<R>;
    return Sequence<E>([held = SequenceTraits::Hold(std::forward<R>(source)), key] {
        // Sorts a copy, leaving the source in its own order. The key is computed afresh for both
        // sides of each comparison, so it must give the same answer for the same element.
        auto items = SequenceTraits::ToVector(*held);
        std::stable_sort(items.begin(), items.end(), [&](const E& x, const E& y) { return key(x) < key(y); });
        return items;
    });
}

// A new copy, made at once.
template <class R>
auto ToArray(const R& source)
{
    return SequenceTraits::ToVector(source);
}
template <class R>
auto ToList(const R& source)
{
    return SequenceTraits::ToVector(source);
}

template <class R>
bool Any(const R& source)
{
    // Reaching the body once proves there is an element; the cast merely marks the variable as
    // used.
    for (auto&& item : source) {
        (void)item;
        return true;
    }
    return false;
}

template <class R, class P>
bool Any(const R& source, P predicate)
{
    for (auto&& item : source)
        if (predicate(item))
            return true;
    return false;
}

// True for an empty sequence; stops at the first failure.
template <class R, class P>
bool All(const R& source, P predicate)
{
    for (auto&& item : source)
        if (!predicate(item))
            return false;
    return true;
}

// The first match, or null.
template <class R, class P>
auto FirstOrDefault(const R& source, P predicate)
{
    // Naming the element type in both returns lets auto deduce one type. For plain values the
    // default is a zero value, which a caller can't tell from a match equal to it.
    for (auto&& item : source)
        if (predicate(item))
            return SequenceTraits::Element<R>(item);
    return SequenceTraits::Element<R>{};
}

template <class R>
auto Last(const R& source)
{
    // Copies the whole source to reach its end, so the cost grows with its length.
    auto items = SequenceTraits::ToVector(source);
    if (items.empty())
        throw InvalidOperationException("Sequence contains no elements");
    return items.back();
}

// The last element, or null when empty.
template <class R>
auto LastOrDefault(const R& source)
{
    auto items = SequenceTraits::ToVector(source);
    if (items.empty())
        return SequenceTraits::Element<R>{};
    return items.back();
}

} // namespace Enumerable
