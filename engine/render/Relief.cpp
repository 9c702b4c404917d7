/*
 * Computes land height from the nearest point of a road's centre line and three layers of seeded
 * noise. HeightAt asks NearestRoad for the distance, road height and half width there, then fades
 * Hills in with distance from the road's edge. Nothing changes after construction, so a query
 * depends only on its position and the constructor's arguments.
 */
#include "engine/render/Relief.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

Relief::Relief(std::vector<Vector3> centre, std::vector<float> halfWidth, float height, int seed)
    : centre_(std::move(centre)),
      halfWidth_(std::move(halfWidth)),
      height_(height),
      seed_(static_cast<uint32_t>(seed)) {
    // Gives every centre point a width, which NearestRoad relies on when indexing: a short list
    // repeats its last value, an empty one uses 7 and a long one is cut.
    halfWidth_.resize(centre_.size(), halfWidth_.empty() ? 7.f : halfWidth_.back());
}

Relief::Nearest Relief::NearestRoad(float x, float z) const {
    Nearest best{1e9f, 0, 0};
    if (centre_.empty()) return best;
    if (centre_.size() == 1) {
        float dx = x - centre_[0].x, dz = z - centre_[0].z;
        return {std::sqrt(dx * dx + dz * dz), centre_[0].y, halfWidth_[0]};
    }
    float bestSq = 1e18f;
    for (size_t i = 0; i + 1 < centre_.size(); ++i) {
        const Vector3 &a = centre_[i], &b = centre_[i + 1];
        float ex = b.x - a.x, ez = b.z - a.z;
        float len = ex * ex + ez * ez;
        // Clamping keeps the nearest point between a and b; two equal points give len 0, so t
        // stays 0 instead of dividing by zero.
        float t = len > 0 ? std::clamp(((x - a.x) * ex + (z - a.z) * ez) / len, 0.f, 1.f) : 0.f;
        float px = a.x + ex * t - x, pz = a.z + ez * t - z;
        float sq = px * px + pz * pz;
        if (sq < bestSq) {
            bestSq = sq;
            best.roadY = a.y + (b.y - a.y) * t;
            best.halfWidth = halfWidth_[i] + (halfWidth_[i + 1] - halfWidth_[i]) * t;
        }
    }
    best.distance = std::sqrt(bestSq);
    return best;
}

float Relief::EdgeDistance(float x, float z) const {
    Nearest n = NearestRoad(x, z);
    return n.distance - n.halfWidth;
}

float Relief::Noise(float x, float z) const {
    auto hash = [this](int32_t i, int32_t j) {
        uint32_t h = static_cast<uint32_t>(i) * 0x8da6b343u ^
                     static_cast<uint32_t>(j) * 0xd8163841u ^ seed_ * 0xcb1ab31fu;
        h ^= h >> 13;
        h *= 0x5bd1e995u;
        h ^= h >> 15;
        return static_cast<float>(h & 0xffffff) / static_cast<float>(0xffffff);
    };
    float fx = std::floor(x), fz = std::floor(z);
    auto i = static_cast<int32_t>(fx), j = static_cast<int32_t>(fz);
    float u = x - fx, v = z - fz;
    // Smoothstep levels the slope at each lattice line, so neighbouring cells meet without a
    // crease.
    u = u * u * (3 - 2 * u);
    v = v * v * (3 - 2 * v);
    float a = hash(i, j) + (hash(i + 1, j) - hash(i, j)) * u;
    float b = hash(i, j + 1) + (hash(i + 1, j + 1) - hash(i, j + 1)) * u;
    return a + (b - a) * v;
}

float Relief::Hills(float x, float z) const {
    // Broad hills, smaller rises on them, and a little roughness.
    float n = 0.6f * Noise(x / 190.f, z / 190.f) + 0.3f * Noise(x / 70.f + 17.f, z / 70.f) +
              0.1f * Noise(x / 23.f, z / 23.f + 41.f);
    // The weights add up to 1, so n is in 0..1 and 0.75 becomes 0.5.
    return n * 2.f - 1.f;
}

float Relief::HeightAt(float x, float z) const {
    Nearest n = NearestRoad(x, z);
    float flat = n.roadY - kSink;
    // Zero up to 1 m past the edge and full at 46 m; at 23.5 m it is 22.5 / 45 = 0.5.
    float out = std::clamp((n.distance - n.halfWidth - 1.f) / kBank, 0.f, 1.f);
    out = out * out * (3 - 2 * out);
    // Far from the road the hills grow taller still, so the horizon has a skyline.
    float far = std::clamp((n.distance - n.halfWidth) / 400.f, 0.f, 1.f);
    return flat + out * height_ * (1.f + far) * Hills(x, z);
}

}  // namespace engine
