#pragma once

#include <cstdint>

namespace clipgen {

// SplitMix64: tiny, fast, and the same sequence on every platform. The standard library's
// distributions are implementation-defined, which would make the generated files differ
// between toolchains.
class Rng {
  public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }

    // [0, 1)
    double Uniform() { return double(Next() >> 11) * 0x1.0p-53; }
    // [-1, 1)
    double Bipolar() { return 2.0 * Uniform() - 1.0; }
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }

  private:
    std::uint64_t state_;
};

}  // namespace clipgen
