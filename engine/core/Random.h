// Seeded random numbers. One generator for the whole game, so a --seed makes a run repeatable;
// our own generator and ranges keep results the same across standard libraries.
#pragma once

#include <cstdint>

namespace engine {

class Random {
  public:
    static void InitState(uint64_t seed);
    // Uniform in [0, 1].
    static float value();
    // Uniform in [min, max].
    static float Range(float min, float max);
    // Uniform in [min, max); min when max <= min.
    static int Range(int min, int max);
    static uint32_t NextUInt();
};

}  // namespace engine
