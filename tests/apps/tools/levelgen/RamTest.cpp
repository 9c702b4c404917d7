// Ramming on region 1's roads: a racing car in its lane beside a hazard, hit from the side by the
// bike, is shoved into the hazard and counted as destroyed when the hit is hard; a soft nudge
// leaves it on its line, so the hazards sit far enough from the lanes that no car falls in alone.
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "game/bike/BikeControl.h"
#include "game/race/GameManager.h"
#include "tests/apps/tools/levelgen/LevelRide.h"

namespace levelgen {
namespace {

using namespace engine;

// Level 1: car 1 keeps its lane 3.5 m left of the centre; hazard 1 lies at 260 m, 7 m left.
TEST(Region1Ramming, AHardSideHitShovesTheCarIntoTheHazardBesideItsLane) {
    struct Case {
        float sideSpeed;  // m/s of the bike towards the car, across its lane
        bool destroyed;
    };
    for (Case c : {Case{4.f, false}, Case{10.f, true}}) {
        SCOPED_TRACE("side speed " + std::to_string(c.sideSpeed));
        LevelRide ride(1);
        ASSERT_TRUE(ride.StartRace());
        GameManager* gm = GameManager::instance.get();
        GameObject* car = gm->Record()->RaacingCars[0].get();
        GameObject* hazards = GameObject::Find("Levels/Level1/Hazards");
        ASSERT_TRUE(car && hazards);
        engine::Handle<GameObject> carAlive(car);
        Transform* hazard = hazards->transform()->GetChild(0);
        Rigidbody* carBody = car->GetComponent<Rigidbody>();
        BikeControl* bike = BikeControl::instance.get();
        Rigidbody* bikeBody = bike->GetComponent<Rigidbody>();
        // Wait for the car to come up to the hazard, then put the bike beside it, closing in.
        auto ahead = [&] {
            return Vector3::Dot(hazard->position() - car->transform()->position(),
                                hazard->forward());
        };
        for (int i = 0; i < 60 * 30 && ahead() > 14.f; ++i) ride.world().Frame(1.f / 60.f);
        ASSERT_LE(ahead(), 14.f) << "the car never came to the hazard";
        Vector3 right = car->transform()->right();
        bike->transform()->SetPositionAndRotation(
            car->transform()->position() + right * 2.6f + Vector3(0, 0.3f, 0),
            car->transform()->rotation());
        bikeBody->velocity = carBody->velocity - right * c.sideSpeed;
        for (int i = 0; i < 180 && gm->_carsDistroyed == 0; ++i) ride.world().Frame(1.f / 60.f);
        EXPECT_EQ(gm->_carsDistroyed, c.destroyed ? 1 : 0);
        // A wrecked car may be gone altogether: ask through a handle, not the raw pointer.
        EXPECT_EQ(carAlive && carAlive->activeInHierarchy(), !c.destroyed);
        EXPECT_EQ(gm->_carsCrossFinishLine, 0);
        EXPECT_FALSE(gm->decided()) << "one car is still racing";
    }
}

}  // namespace
}  // namespace levelgen
