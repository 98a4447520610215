#pragma once

#include "common/ArgumentNullException.h"
#include "common/InvalidOperationException.h"
#include "common/SequenceTraits.h"
#include "platform/Random.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

// Sequence and function helpers used across the game.
namespace LambdaExtensions {

// The position a uniform draw picks among count positions:
// floor(r × (2^31 − 1)) mod count, with r from the platform's random source.
int RandomIndex(int count);

// One element picked at random, each position with equal chance; the
// sequence is not changed. An empty sequence fails.
template <class R>
auto Random(const R& source)
{
    auto items = SequenceTraits::ToVector(source);
    if (items.empty())
        throw InvalidOperationException("Sequence contains no elements");
    return items[RandomIndex(static_cast<int>(items.size()))];
}

// An action that counts its calls from 0 and runs the handler on each call
// whose count passes the filter. A null handler gives an action that does
// nothing.
std::function<void()> WhereCounter(std::function<void()> handler, std::function<bool(int)> filter);

// An action that runs the given one only while the condition holds.
std::function<void()> ToFiltered(std::function<void()> action, std::function<bool()> condition);

// Whether every pair of neighbours passes the test, tested in order up to the
// first failure; true for fewer than two elements.
template <class R, class F>
bool AllWithPrevious(const R& source, F test)
{
    auto items = SequenceTraits::ToVector(source);
    for (std::size_t i = 1; i < items.size(); ++i)
        if (!test(items[i - 1], items[i]))
            return false;
    return true;
}

// Calls the action for each pair of neighbours in order.
template <class R, class F>
void ForEachWithPrevious(const R& source, F action)
{
    auto items = SequenceTraits::ToVector(source);
    for (std::size_t i = 1; i < items.size(); ++i)
        action(items[i - 1], items[i]);
}

// Calls the action for each element in order, with its index from 0 when it
// takes two arguments, and gives the sequence back.
template <class R, class F>
requires requires(R& r) { std::begin(r); }
R&& ForEach(R&& source, F action)
{
    if (SequenceTraits::IsNull(action))
        throw ArgumentNullException("action");
    using E = SequenceTraits::Element<R>;
    int index = 0;
    for (auto&& item : SequenceTraits::ToVector(source)) {
        if constexpr (std::is_invocable_v<F&, const E&, int>)
            action(item, index);
        else
            action(item);
        ++index;
    }
    return std::forward<R>(source);
}

// The same over a sequence held by pointer, which may be null.
template <class R, class F>
const std::shared_ptr<R>& ForEach(const std::shared_ptr<R>& source, F action)
{
    if (!source)
        throw ArgumentNullException("array");
    ForEach(*source, std::move(action));
    return source;
}

// Adds the elements one by one with the list's own Add, in order.
template <class L, class R>
L& AddRange(L& list, const R& items)
{
    for (auto&& item : SequenceTraits::ToVector(items))
        list.Add(item);
    return list;
}

// A new array of the selector's results, made at once.
template <class R, class F>
auto ToArray(const R& source, F selector)
{
    using E = SequenceTraits::Element<R>;
    std::vector<std::remove_cvref_t<std::invoke_result_t<F&, const E&>>> result;
    for (auto&& item : source)
        result.push_back(selector(item));
    return result;
}

// Runs the action on the value unless it is null, and gives the value back.
template <class V, class F>
const V& Apply(const V& value, F action)
{
    if (value)
        action(value);
    return value;
}

// The element at i modulo the count; a negative i, or an empty sequence,
// gives null.
template <class R>
auto AtModulus(const R& source, int i)
{
    auto items = SequenceTraits::ToVector(source);
    using E = SequenceTraits::Element<R>;
    if (i < 0 || items.empty())
        return E{};
    return items[static_cast<std::size_t>(i) % items.size()];
}

} // namespace LambdaExtensions
