#pragma once

#include <cstdint>
#include <functional>

// A uniform source in [0, 1). Unseeded in the program; tests install a seeded
// one so that a deal can be replayed.
class Random {
public:
    static double Next();
    static void SetSource(std::function<double()> source);
    static void UseSeed(std::uint64_t seed);
    static void Unseeded();
};
