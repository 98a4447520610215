#pragma once

#include <functional>
#include <iterator>
#include <memory>
#include <ranges>
#include <type_traits>
#include <utility>
#include <vector>

// Shared plumbing of the sequence operations.
namespace SequenceTraits {

template <class R>
using Element = std::remove_cvref_t<decltype(*std::begin(std::declval<R&>()))>;

template <class F>
struct IsStdFunction : std::false_type {};
template <class Sig>
struct IsStdFunction<std::function<Sig>> : std::true_type {};

// Whether a callable argument is null: only function objects and pointers
// can be.
template <class F>
bool IsNull(const F& f)
{
    if constexpr (IsStdFunction<std::remove_cvref_t<F>>::value || std::is_pointer_v<std::remove_cvref_t<F>>)
        return !f;
    else
        return false;
}

template <class R>
auto ToVector(const R& range)
{
    std::vector<Element<R>> items;
    for (auto&& item : range)
        items.push_back(item);
    return items;
}

// Keeps a range alive for a lazy sequence: an lvalue is referred to, an
// rvalue is moved into shared storage.
template <class R>
auto Hold(R&& range)
{
    if constexpr (std::is_lvalue_reference_v<R>) {
        return std::shared_ptr<const std::remove_reference_t<R>>(std::shared_ptr<void>(), &range);
    } else {
        return std::shared_ptr<const std::remove_cvref_t<R>>(
            std::make_shared<std::remove_cvref_t<R>>(std::move(range)));
    }
}

} // namespace SequenceTraits
