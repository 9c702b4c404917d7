// The test track ridden by the autopilot for 20 s, headless: every transform hashed at the end and
// compared with the stored value. A change that moves the hash says why in its commit, and writes
// the new value to tests/data/determinism/TestTrack.hash.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/PoseDigest.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneManager.h"
#include "sdk/bikekit/BikeAutopilot.h"

namespace {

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
    return engine::PoseDigest(world);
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
