// The test track ridden by the autopilot for 20 s, headless: every transform hashed at the end and
// compared with the stored value. A change that moves the hash says why in its commit, and writes
// the new value to tests/data/determinism/TestTrack.hash.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <fstream>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneManager.h"
#include "sdk/bikekit/BikeAutopilot.h"

namespace {

struct Fnv {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    void Float(float f) {
        uint32_t bits = std::bit_cast<uint32_t>(f);
        Bytes(&bits, sizeof bits);
    }
};

std::string RideAndHash(int frames) {
    engine::Content::SetRoot(DIRTBIKE_CONTENT_DIR);
    engine::Random::InitState(1);
    engine::World world;
    engine::SceneManager::LoadScene("TestTrack");
    engine::SceneManager::ProcessPendingLoads();
    world.Frame(1.f / 60.f);
    std::string why = sdk::BikeAutopilot::Engage(true);
    EXPECT_EQ(why, "");
    for (int i = 0; i < frames; ++i) world.Frame(1.f / 60.f);
    Fnv f;
    size_t count = 0;
    for (const auto& go : world.objects()) {
        if (go->isDestroyed()) continue;
        f.Bytes(go->name.data(), go->name.size());
        engine::Vector3 p = go->transform()->position();
        engine::Quaternion q = go->transform()->rotation();
        for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) f.Float(v);
        ++count;
    }
    char out[40];
    std::snprintf(out, sizeof out, "%016llx %zu", static_cast<unsigned long long>(f.h), count);
    return out;
}

}  // namespace

TEST(Determinism, TestTrackRideHashesTheSameEveryTime) {
    std::string first = RideAndHash(1200);
    EXPECT_EQ(RideAndHash(1200), first) << "two rides in one process differ";
    std::string stored;
    std::ifstream in(std::string(DIRTBIKE_TESTDATA_DIR) + "/determinism/TestTrack.hash");
    std::getline(in, stored);
    EXPECT_EQ(first, stored)
        << "the ride moved: if that is meant, store the new value with the reason in "
           "the commit";
}
