/*
 * Steps one process-wide 64-bit state and scrambles its old value into 32 bits; value() and both
 * ranges draw from it, so an extra draw shifts later results.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {
// PCG32 (O'Neill), small and well distributed.
uint64_t state = 0x853c49e6748fea9bULL;
const uint64_t inc = 0xda3e39cb94b95bdbULL;
}  // namespace

void Random::InitState(uint64_t seed) {
    state = 0;
    NextUInt();
    state += seed;
    NextUInt();
}

uint32_t Random::NextUInt() {
    uint64_t old = state;
    state = old * 6364136223846793005ULL + inc;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    // When rot is 0, the mask turns the left shift into 0 rather than an undefined 32.
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
}

float Random::value() {
    return static_cast<float>(NextUInt() >> 8) / static_cast<float>(1u << 24);
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened first because max - min can overflow an int.
    auto span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(NextUInt() % span));
}

}  // namespace engine
