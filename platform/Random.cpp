/*
 * Draws numbers from one replaceable process-wide source, by default a 64-bit Mersenne Twister
 * seeded from std::random_device.
 */
#include "platform/Random.h"

#include <memory>
#include <random>

namespace {
std::function<double()> MakeSource(std::uint64_t seed)
{
    // Copying a std::function copies its captures, so the engine is shared: copies continue one
    // sequence instead of each repeating it.
    auto engine = std::make_shared<std::mt19937_64>(seed);
    return [engine] { return std::generate_canonical<double, 53>(*engine); };
}

std::function<double()>& Source()
{
    static std::function<double()> source = MakeSource(std::random_device{}());
    return source;
}
} // namespace

double Random::Next()
{
    double r = Source()();
    // generate_canonical may round up to 1 on some libraries; keep the range half-open.
    return r >= 1.0 ? 0.0 : r;
}

void Random::SetSource(std::function<double()> source) { Source() = std::move(source); }
void Random::UseSeed(std::uint64_t seed) { Source() = MakeSource(seed); }
void Random::Unseeded() { Source() = MakeSource(std::random_device{}()); }
