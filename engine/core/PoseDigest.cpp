/*
 * Feeds every live object's name and pose through one running hash, so the result depends on
 * visiting order as well as on values.
 */
#include "engine/core/PoseDigest.h"

#include <fmt/format.h>

#include <bit>
#include <cstdint>

#include "engine/core/World.h"

namespace engine {
namespace {

struct Fnv {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        // The product wraps modulo 2^64, well defined because h is unsigned.
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    void Float(float f) {
        // Bits tell apart what == does not: 0.0 and -0.0 hash differently.
        uint32_t bits = std::bit_cast<uint32_t>(f);
        Bytes(&bits, sizeof bits);
    }
};

}  // namespace

std::string PoseDigest(const World& world) {
    Fnv f;
    size_t count = 0;
    for (const auto& go : world.objects()) {
        if (go->isDestroyed()) continue;
        f.Bytes(go->name.data(), go->name.size());
        Vector3 p = go->transform()->position();
        Quaternion q = go->transform()->rotation();
        for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) f.Float(v);
        ++count;
    }
    // With no live objects, h is still its starting value and count is 0.
    return fmt::format("{:016x} {}", f.h, count);
}

}  // namespace engine
