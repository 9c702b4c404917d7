// The lie of the land around a road: level with the road just beside it, then rising into hills
// and falling into hollows the further out one looks. Plain numbers in, heights out, so the
// level generator (which stands scenery on it) and the front end (which draws it) agree to the
// millimetre; the same road and seed give the same land on every machine (integer hashing, no
// library randomness).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Relief {
  public:
    // How far below the road's surface the land lies where it meets the road (hidden under the
    // road's slab), and over how many metres past the road's edge the hills rise to full height.
    static constexpr float kSink = 0.35f;
    static constexpr float kBank = 45.f;

    // `centre`: the road's centre line, a point every few metres; `halfWidth`: half the road's
    // width at each point, with what stands on its edges. `height`: the hills' height in metres.
    Relief(std::vector<Vector3> centre, std::vector<float> halfWidth, float height, int seed);

    // The land's height at (x, z).
    float HeightAt(float x, float z) const;
    // Horizontal metres from (x, z) to the road's edge: negative on the road.
    float EdgeDistance(float x, float z) const;

  private:
    struct Nearest {
        float distance = 0, roadY = 0, halfWidth = 0;
    };
    Nearest NearestRoad(float x, float z) const;
    float Hills(float x, float z) const;  // -1 .. 1
    float Noise(float x, float z) const;  // value noise, 0 .. 1
    std::vector<Vector3> centre_;
    std::vector<float> halfWidth_;
    float height_;
    uint32_t seed_;
};

}  // namespace engine
