/*
 * Defines function objects inside std::ranges, so that calls such as std::ranges::sort(r) compile
 * unchanged. The helpers in marlowick_compat fold a projection into the predicate or comparison
 * and turn a range's end into a plain iterator, which is what the classic algorithms accept. Two
 * macros stamp out the objects that differ just in the algorithm they call; the others are written
 * by hand. Results are plain iterators or values, so a range must outlive any iterator taken from
 * it.
 */
#pragma once

// Debian's Emscripten brings libc++ 13, whose C++20 ranges library has the
// concepts, the access functions and ranges::advance/next/prev, but none of the
// range algorithms and no ranges::distance. The web build includes this header
// first in every source so that the same code builds here as on the desktop.
// It supplies the common algorithms on ranges and iterator pairs, with
// projections, by handing them to the classic algorithms; it takes itself out
// when the library has its own.

#include <algorithm>
#include <functional>
#include <iterator>
#include <ranges>
#include <utility>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000

namespace std::ranges {
namespace marlowick_compat {
// The lambda holds pred and proj by reference, so it must not outlive them. Callers pass their own
// by-value parameters and use the lambda up before they return. With a projection to length and a
// test for more than 3, "abcd" is tested as 4 and passes.
template <class Pred, class Proj>
auto Projected(Pred& pred, Proj& proj)
{
    return [&](auto&& x) -> bool { return std::invoke(pred, std::invoke(proj, std::forward<decltype(x)>(x))); };
}
// Applies the same projection to both sides before comparing, and holds its arguments by reference
// as Projected does. With std::greater and a projection to the absolute value, -5 sorts before 3
// because 5 > 3; the elements themselves stay unprojected.
template <class Comp, class Proj>
auto ProjectedPair(Comp& comp, Proj& proj)
{
    return [&](auto&& a, auto&& b) -> bool {
        return std::invoke(comp, std::invoke(proj, std::forward<decltype(a)>(a)),
                           std::invoke(proj, std::forward<decltype(b)>(b)));
    };
}
template <class R>
auto First(R& r)
{
    return std::ranges::begin(r);
}
// The end as an iterator of the same type (the classic algorithms need one).
template <class R>
auto Last(R& r)
{
    // When the end has another type, next moves an iterator forward until it meets that end, which
    // can take a step per element.
    return std::ranges::next(std::ranges::begin(r), std::ranges::end(r));
}
} // namespace marlowick_compat

struct __marlowick_distance {
    template <input_or_output_iterator I, sentinel_for<I> S>
    constexpr iter_difference_t<I> operator()(I first, S last) const
    {
        // Iterators that can be subtracted give the answer at once; others are counted step by
        // step. An empty range gives 0 either way.
        if constexpr (sized_sentinel_for<S, I>) {
            return last - first;
        } else {
            iter_difference_t<I> n = 0;
            for (; first != last; ++first)
                ++n;
            return n;
        }
    }
    template <range R>
    constexpr range_difference_t<R> operator()(R&& r) const
    {
        // The size is asked for first because a std::list knows it, though its iterators cannot be
        // subtracted. The cast makes an unsigned size signed, so that arithmetic on the result may
        // go below zero.
        if constexpr (sized_range<R>)
            return static_cast<range_difference_t<R>>(std::ranges::size(r));
        else
            return (*this)(std::ranges::begin(r), std::ranges::end(r));
    }
};
inline constexpr __marlowick_distance distance{};

// One search algorithm: the iterator-pair and range forms over a classic one.
#define MARLOWICK_RANGES_PREDICATE_ALGORITHM(name, classic)                                                            \
    struct __marlowick_##name {                                                                                        \
        template <input_iterator I, sentinel_for<I> S, class Pred, class Proj = std::identity>                         \
        constexpr auto operator()(I first, S last, Pred pred, Proj proj = {}) const                                    \
        {                                                                                                              \
            return classic(first, std::ranges::next(first, last), marlowick_compat::Projected(pred, proj));            \
        }                                                                                                              \
        template <input_range R, class Pred, class Proj = std::identity>                                               \
        constexpr auto operator()(R&& r, Pred pred, Proj proj = {}) const                                              \
        {                                                                                                              \
            return classic(marlowick_compat::First(r), marlowick_compat::Last(r),                                      \
                           marlowick_compat::Projected(pred, proj));                                                   \
        }                                                                                                              \
    };                                                                                                                 \
    inline constexpr __marlowick_##name name{};

// Each object returns what its classic algorithm returns: an iterator, a bool or a count. On an
// empty range the two searches give the end, any_of gives false, all_of and none_of give true, and
// count_if gives 0.
MARLOWICK_RANGES_PREDICATE_ALGORITHM(find_if, std::find_if)
MARLOWICK_RANGES_PREDICATE_ALGORITHM(find_if_not, std::find_if_not)
MARLOWICK_RANGES_PREDICATE_ALGORITHM(any_of, std::any_of)
MARLOWICK_RANGES_PREDICATE_ALGORITHM(all_of, std::all_of)
MARLOWICK_RANGES_PREDICATE_ALGORITHM(none_of, std::none_of)
MARLOWICK_RANGES_PREDICATE_ALGORITHM(count_if, std::count_if)
#undef MARLOWICK_RANGES_PREDICATE_ALGORITHM

struct __marlowick_find {
    // The projected value is compared, but the iterator returned points at the original element.
    template <input_iterator I, sentinel_for<I> S, class T, class Proj = std::identity>
    constexpr I operator()(I first, S last, const T& value, Proj proj = {}) const
    {
        for (; first != last; ++first)
            if (std::invoke(proj, *first) == value)
                return first;
        return std::ranges::next(first, last);
    }
    template <input_range R, class T, class Proj = std::identity>
    constexpr auto operator()(R&& r, const T& value, Proj proj = {}) const
    {
        // r is a named parameter and so an lvalue, even when the caller passed a temporary.
        return (*this)(std::ranges::begin(r), std::ranges::end(r), value, std::move(proj));
    }
};
inline constexpr __marlowick_find find{};

// With a projection to the absolute value, counting 2 in {-2, 1, 2} gives 2.
struct __marlowick_count {
    template <input_range R, class T, class Proj = std::identity>
    constexpr range_difference_t<R> operator()(R&& r, const T& value, Proj proj = {}) const
    {
        range_difference_t<R> n = 0;
        for (auto&& x : r)
            if (std::invoke(proj, x) == value)
                ++n;
        return n;
    }
};
inline constexpr __marlowick_count count{};

// Returns nothing, and f is a copy: a function that gathers results must write them through a
// reference or pointer, or they are lost with the copy.
struct __marlowick_for_each {
    template <input_range R, class F, class Proj = std::identity>
    constexpr void operator()(R&& r, F f, Proj proj = {}) const
    {
        for (auto&& x : r)
            std::invoke(f, std::invoke(proj, x));
    }
};
inline constexpr __marlowick_for_each for_each{};

// Sorting and extremes: a comparison (default less) on projected values.
#define MARLOWICK_RANGES_ORDER_ALGORITHM(name, classic)                                                                \
    struct __marlowick_##name {                                                                                        \
        template <range R, class Comp = std::ranges::less, class Proj = std::identity>                                 \
        constexpr auto operator()(R&& r, Comp comp = {}, Proj proj = {}) const                                         \
        {                                                                                                              \
            return classic(marlowick_compat::First(r), marlowick_compat::Last(r),                                      \
                           marlowick_compat::ProjectedPair(comp, proj));                                               \
        }                                                                                                              \
    };                                                                                                                 \
    inline constexpr __marlowick_##name name{};

// Among equals both give the first: for {3, 1, 1} min_element points at index 1. An empty range
// gives the end, so check for that before reading through the result.
MARLOWICK_RANGES_ORDER_ALGORITHM(min_element, std::min_element)
MARLOWICK_RANGES_ORDER_ALGORITHM(max_element, std::max_element)
#undef MARLOWICK_RANGES_ORDER_ALGORITHM

struct __marlowick_sort {
    // Elements that compare equal may end up in any order; use stable_sort where their order
    // matters. The comparison must be a strict ordering, so less works but less-or-equal does not.
    template <random_access_range R, class Comp = std::ranges::less, class Proj = std::identity>
    constexpr auto operator()(R&& r, Comp comp = {}, Proj proj = {}) const
    {
        auto last = marlowick_compat::Last(r);
        std::sort(marlowick_compat::First(r), last, marlowick_compat::ProjectedPair(comp, proj));
        // The end of the range, not its first element.
        return last;
    }
};
inline constexpr __marlowick_sort sort{};

// Keeps equal elements in their earlier order: (2,a), (1,b), (2,c) sorted by number gives (1,b),
// (2,a), (2,c). It is not constexpr, because std::stable_sort is not constexpr in C++20.
struct __marlowick_stable_sort {
    template <random_access_range R, class Comp = std::ranges::less, class Proj = std::identity>
    auto operator()(R&& r, Comp comp = {}, Proj proj = {}) const
    {
        auto last = marlowick_compat::Last(r);
        std::stable_sort(marlowick_compat::First(r), last, marlowick_compat::ProjectedPair(comp, proj));
        return last;
    }
};
inline constexpr __marlowick_stable_sort stable_sort{};

// Works in place by swapping from both ends, hence the need for a range that can be walked
// backwards.
struct __marlowick_reverse {
    template <bidirectional_range R>
    constexpr auto operator()(R&& r) const
    {
        auto last = marlowick_compat::Last(r);
        std::reverse(marlowick_compat::First(r), last);
        return last;
    }
};
inline constexpr __marlowick_reverse reverse{};

struct __marlowick_copy {
    // The destination must have room for every element, or be an inserter such as
    // std::back_inserter that makes room itself.
    template <input_range R, class O>
    constexpr auto operator()(R&& r, O out) const
    {
        for (auto&& x : r)
            *out++ = x;
        // One past the last element written, so a further copy can carry on from here; for an
        // empty range it is out unchanged.
        return out;
    }
};
inline constexpr __marlowick_copy copy{};
} // namespace std::ranges

#endif
