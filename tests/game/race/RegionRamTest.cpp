// Ramming on region 1's first level as it ships: the bike rides into the side of a racing car that
// stands beside one of the level's hazards, and the hit slides the car into it; the race manager
// counts it destroyed and its remaining health goes to the race score.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Debug.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneManager.h"
#include "game/bike/BikeControl.h"
#include "game/race/GameManager.h"
#include "game/race/RacingCar.h"
#include "game/race/TimerScript.h"
#include "game/race_ui/UINController.h"
#include "game/state/GameConstants.h"

using namespace engine;

namespace {

Vector3 Flat(Vector3 v) {
    return {v.x, 0.f, v.z};
}

// The ground under `p` (the level's road), or p itself when there is none.
Vector3 OnGround(Vector3 p) {
    RaycastHit hit;
    if (Physics::Raycast(p + Vector3(0, 20, 0), Vector3::down(), hit, 60.f,
                         Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore))
        return hit.point;
    return p;
}

void Place(GameObject* go, Vector3 at, Vector3 facing) {
    go->transform()->SetPositionAndRotation(at + Vector3(0, 0.3f, 0),
                                            Quaternion::LookRotation(facing));
    if (auto* body = go->GetComponent<Rigidbody>()) {
        body->velocity = {};
        body->angularVelocity = {};
    }
}

}  // namespace

TEST(RegionRam, TheBikeRamsACarIntoAHazardOfTheFirstLevel) {
    Content::SetRoot(DIRTBIKE_CONTENT_DIR);
    Debug::SetEcho(false);
    Random::InitState(1);
    GameConstants::Reset();
    GameConstants::ActiveRegion = 0;
    GameConstants::levelToReport = 1;
    World world;
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) world.Frame(1.f / 60.f);
    };
    SceneManager::LoadScene("Gameplay_Region_1");
    SceneManager::ProcessPendingLoads();
    for (int i = 0; i < 180 && !GameConstants::IsBikeLoaded; ++i) frames(1);
    GameManager* race = GameManager::instance.get();
    ASSERT_TRUE(race && race->Record());
    race->StartLevel();
    GameObject* carGo = race->Record()->RaacingCars.at(0).get();
    ASSERT_NE(carGo, nullptr);
    Handle<GameObject> carHandle = carGo;
    auto* car = carGo->GetComponent<RacingCar>();
    car->startDelay = 1e6f;  // it waits on its brakes

    // Beside the level's first hazard, on the road side of it, heading along the track.
    GameObject* hazards = GameObject::Find("Levels/Level1/Hazards");
    ASSERT_NE(hazards, nullptr);
    Transform* pit = hazards->transform()->GetChild(0);
    Transform* centreLine = GameObject::Find("Levels/Level1/Waypoints")->transform();
    Vector3 nearest = centreLine->GetChild(0)->position();
    for (int i = 0; i < centreLine->childCount(); ++i) {
        Vector3 p = centreLine->GetChild(i)->position();
        if (Vector3::Distance(Flat(p), Flat(pit->position())) <
            Vector3::Distance(Flat(nearest), Flat(pit->position())))
            nearest = p;
    }
    Vector3 inward = Flat(nearest - pit->position()).normalized();
    Vector3 along = Flat(pit->forward()).normalized();
    Vector3 carAt = OnGround(pit->position() + inward * (pit->lossyScale().x * 0.5f + 2.2f));
    Place(carGo, carAt, along);

    // At "Go" the bike is put 10 m further in (still on the road), facing the car and the hazard
    // beyond it.
    for (int i = 0; i < 400 && !(TimerScript::Instance && TimerScript::Instance->StartCounter); ++i)
        frames(1);
    BikeControl* bike = BikeControl::instance.get();
    ASSERT_NE(bike, nullptr);
    Place(bike->gameObject(), OnGround(carAt + inward * 10.f), -inward);
    frames(10);
    int destroyedBefore = race->_carsDistroyed;
    int scoreBefore = UINController::instance->currentScoreValue;
    for (int i = 0; i < 600 && carHandle && carGo->activeInHierarchy(); ++i) {
        bike->accelFwd = car->timesRammed ? 0.f : 1.f;
        frames(1);
    }
    EXPECT_FALSE(carHandle && carGo->activeInHierarchy()) << "the car went into the hazard";
    EXPECT_EQ(race->_carsDistroyed, destroyedBefore + 1);
    EXPECT_EQ(UINController::instance->currentScoreValue - scoreBefore, 100)
        << "its remaining health scores";
}
