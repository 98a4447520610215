/*
 * Picks random positions and wraps actions in counting or conditional ones.
 */
#include "common/LambdaExtensions.h"

namespace LambdaExtensions {

int RandomIndex(int count)
{
    if (count < 1)
        throw InvalidOperationException("Sequence contains no elements");
    // Reals become integers by rounding down and keeping the low 32 bits.
    double scaled = std::floor(::Random::Next() * 2147483647.0);
    auto draw = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(scaled)));
    int index = draw % count;
    // The remainder takes the sign of draw, so a negative one is shifted into 0 to count - 1: with
    // count 52, -3 becomes 49.
    return index < 0 ? index + count : index;
}

std::function<void()> WhereCounter(std::function<void()> handler, std::function<bool(int)> filter)
{
    if (!handler)
        return [] {};
    // Shared, so copies of the returned action advance one count.
    auto counter = std::make_shared<int>(0);
    return [handler = std::move(handler), filter = std::move(filter), counter] {
        if (!filter || filter(*counter))
            handler();
        // Rejected calls count too.
        ++*counter;
    };
}

std::function<void()> ToFiltered(std::function<void()> action, std::function<bool()> condition)
{
    return [action = std::move(action), condition = std::move(condition)] {
        if (action && (!condition || condition()))
            action();
    };
}

} // namespace LambdaExtensions
