// The catalogue's bikes ride differently: each one, given its figures from the bike
// specification asset, rides the test track with the autopilot; a dearer bike is quicker and the
// best measurably quicker than the first, while every bike stays on its wheels at full throttle.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Debug.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneLoader.h"
#include "game/bike/BikeControl.h"
#include "game/state/BikeSpecificationAsset.h"
#include "sdk/bikekit/BikeAutopilot.h"
#include "tests/support/GameTestWorld.h"

using namespace engine;

namespace {

constexpr float kStep = 0.02f;
// Past the ramp, whose top edge is at z = 411.7.
constexpr float kFinishZ = 430.f;

struct Ride {
    float seconds = -1.f;  // to the finish line; -1 when it was not reached
    float lowestUp = 1.f;  // the least the bike's up pointed up (1 upright, < 0 upside down)
    bool crashed = false;
};

// The test track in a fresh world, the bike set up with `specs`, the autopilot or plain full
// throttle riding it for at most `seconds`.
Ride RideTestTrack(const Specs& specs, bool autopilot, float seconds) {
    Ride ride;
    World world;
    world.CreateScene("Ride", 0);
    world.MarkLevelLoaded();
    BikeControl::instance = nullptr;
    auto loaded = SceneLoader::LoadScene("TestTrack", *world.activeScene());
    EXPECT_TRUE(loaded.ok);
    BikeControl* bike = BikeControl::instance.get();
    if (!bike) return ride;
    bike->CopySpecs(specs);
    for (int i = 0; i < 25; ++i) world.Frame(kStep);  // settle on the suspension
    if (autopilot) {
        EXPECT_EQ(sdk::BikeAutopilot::Engage(true), "");
    } else {
        bike->accelFwd = 1.f;
    }
    for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
        if (!autopilot) bike->accelFwd = 1.f;
        world.Frame(kStep);
        ride.lowestUp =
            std::min(ride.lowestUp, Vector3::Dot(bike->transform()->up(), Vector3::up()));
        ride.crashed |= bike->crash;
        if (ride.seconds < 0 && bike->transform()->position().z > kFinishZ) {
            ride.seconds = (i + 1) * kStep;
            if (autopilot) break;
        }
    }
    sdk::BikeAutopilot::Engage(false);
    return ride;
}

class BikeSpecsRide : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::SetEcho(false);
        ResetGameState();
        specs = Assets::Load<BikeSpecificationAsset>("BikeSpecificationAsset.json");
        ASSERT_TRUE(specs);
        ASSERT_EQ(specs->bikeSpecs.size(), 5u);
    }
    std::shared_ptr<BikeSpecificationAsset> specs;
};

TEST_F(BikeSpecsRide, DearerBikesAreQuickerAndTheBestMeasurablySo) {
    std::vector<Ride> rides;
    for (const Specs& s : specs->bikeSpecs) rides.push_back(RideTestTrack(s, true, 40.f));
    for (size_t b = 0; b < rides.size(); ++b) {
        SCOPED_TRACE("bike " + std::to_string(b));
        ASSERT_GT(rides[b].seconds, 0.f) << "reached the finish";
        EXPECT_FALSE(rides[b].crashed);
        EXPECT_GT(rides[b].lowestUp, 0.8f) << "stays upright";
        if (b > 0) {
            EXPECT_LT(rides[b].seconds, rides[b - 1].seconds) << "quicker than the one before";
        }
        RecordProperty("bike" + std::to_string(b) + "_seconds", std::to_string(rides[b].seconds));
    }
    std::cout << "test track: bike 0 " << rides.front().seconds << " s, bike 4 "
              << rides.back().seconds << " s\n";
    EXPECT_LT(rides.back().seconds, rides.front().seconds * 0.9f) << "at least 10 % quicker";
}

TEST_F(BikeSpecsRide, EveryBikeStaysOnItsWheelsAtFullThrottle) {
    for (size_t b = 0; b < specs->bikeSpecs.size(); ++b) {
        SCOPED_TRACE("bike " + std::to_string(b));
        Ride r = RideTestTrack(specs->bikeSpecs[b], false, 25.f);
        EXPECT_FALSE(r.crashed);
        EXPECT_GT(r.lowestUp, 0.5f) << "no flip";
    }
}

}  // namespace
