// The racing car: driving its path at its pace, shrugging off small knocks, being rammed into a
// hazard by the bike, the race manager's messages, and dying to the gun.
#include <algorithm>
#include <cmath>

#include "RaceFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/CameraShake.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldLabels.h"
#include "engine/scene/Prefabs.h"
#include "game/bike/BikeControl.h"
#include "game/bike/TempScriptForBoostersETCmgrs.h"
#include "game/race/GameManager.h"
#include "game/race/RaceFinishPoint.h"
#include "game/race/RacingCarBody.h"
#include "sdk/weapons/DamageReceiver.h"
#include "sdk/weapons/WeaponLauncher.h"

using namespace engine;

namespace {

// Horizontal distance from p to the polyline through `points`.
float OffPath(Vector3 p, const std::vector<Vector3>& points) {
    float best = 1e9f;
    for (size_t i = 1; i < points.size(); ++i) {
        Vector3 a = points[i - 1], b = points[i];
        Vector3 ab{b.x - a.x, 0, b.z - a.z}, ap{p.x - a.x, 0, p.z - a.z};
        float t = Mathf::Clamp01(Vector3::Dot(ap, ab) / ab.sqrMagnitude());
        best = std::min(best, (ap - ab * t).magnitude());
    }
    return best;
}

// A straight, a 45 degree bend, and another straight; the cars start at the origin.
const std::vector<Vector3> kRoute{{0, 0, 10}, {0, 0, 90}, {40, 0, 130}, {40, 0, 230}};
const std::vector<Vector3> kDriven{{0, 0, 0}, {0, 0, 10}, {0, 0, 90}, {40, 0, 130}, {40, 0, 230}};

}  // namespace

TEST_F(RaceTest, FollowsItsPathAtItsPace) {
    for (float pace : {8.f, 14.f, 24.f}) {
        SCOPED_TRACE(pace);
        Ground({20, 0, 120}, {200, 1, 300});
        RacingCar* car = SpawnCar({0, 0.1f, 0}, 0.f, Path(kRoute), pace);
        ASSERT_NE(car, nullptr);
        float worstOff = 0.f, cruiseSum = 0.f;
        int cruiseSteps = 0;
        for (int i = 0; i < 2000 && !car->finished(); ++i) {
            Step();
            Vector3 p = car->transform()->position();
            worstOff = std::max(worstOff, OffPath(p, kDriven));
            // Half-way down the first straight the car should be holding its pace.
            if (p.z > 40.f && p.z < 80.f) {
                cruiseSum += car->speed;
                ++cruiseSteps;
            }
        }
        EXPECT_TRUE(car->finished()) << "reached the last waypoint";
        ASSERT_GT(cruiseSteps, 0);
        EXPECT_NEAR(cruiseSum / cruiseSteps, pace, 0.1f * pace) << "cruises at its pace";
        EXPECT_LT(worstOff, 3.f) << "keeps to its line through the bend";
        // Past the last waypoint it brakes to a stop.
        Seconds(4.f);
        EXPECT_LT(std::fabs(car->speed), 0.5f);
        world.Destroy(car->gameObject());
        Step();
    }
}

TEST_F(RaceTest, WaitsForItsStartDelayThenSetsOff) {
    Ground({0, 0, 100}, {100, 1, 300});
    RacingCar* car = SpawnCar({0, 0.1f, 0}, 0.f, nullptr, 10.f);
    car->startDelay = 3.3f;
    car->path = Path({{0, 0, 10}, {0, 0, 200}});
    car->gameObject()->SetActive(false);
    car->gameObject()->SetActive(true);
    Vector3 start = car->transform()->position();
    Seconds(3.f);
    EXPECT_LT(Vector3::Distance(start, car->transform()->position()), 0.3f) << "held at the start";
    Seconds(3.f);
    EXPECT_GT(car->transform()->position().z - start.z, 10.f) << "set off after the delay";
}

TEST_F(RaceTest, DrivesOnThroughASmallShove) {
    Ground({20, 0, 120}, {200, 1, 300});
    RacingCar* car = SpawnCar({0, 0.1f, 0}, 0.f, Path(kRoute), 12.f);
    Seconds(3.f);
    car->GetComponent<Rigidbody>()->AddForce(Vector3(4.f, 0, 0), ForceMode::VelocityChange);
    float off = 0.f;
    for (int i = 0; i < 50; ++i) {
        Step();
        off = std::max(off, OffPath(car->transform()->position(), kDriven));
    }
    EXPECT_GT(off, 0.5f) << "the shove moved it";
    for (int i = 0; i < 1500 && !car->finished(); ++i) Step();
    EXPECT_TRUE(car->finished()) << "drove on to the end";
    EXPECT_EQ(car->timesRammed, 0);
}

TEST_F(RaceTest, KillEngineStopsTheCarAndItsSoundsPauseAndResume) {
    Ground({0, 0, 100}, {100, 1, 300});
    GameObject* race = GameObject::Create("Race");
    RacingCar* car = SpawnCar({0, 0.1f, 0}, 0.f, Path({{0, 0, 10}, {0, 0, 250}}), 12.f);
    car->transform()->SetParent(race->transform());
    ASSERT_TRUE(car->engineSound);
    Seconds(3.f);
    EXPECT_TRUE(car->engineSound->isPlaying());
    race->BroadcastMessage("PauseCarSounds");
    EXPECT_TRUE(car->engineSound->isPaused());
    race->BroadcastMessage("ResumeCarSounds");
    EXPECT_FALSE(car->engineSound->isPaused());
    EXPECT_GT(car->speed, 8.f);
    race->BroadcastMessage("KillEngine");
    Seconds(4.f);
    EXPECT_FALSE(car->engineRunning);
    EXPECT_LT(std::fabs(car->speed), 0.3f) << "braked to a halt";
    EXPECT_FALSE(car->engineSound->isPlaying());
}

// The bike rides into the side of a car that waits at its start, with or without a hazard
// beside it; a hard hit slides the car metres, a nudge hardly moves it.
TEST_F(RaceTest, TheBikeRamsACarSidewaysIntoAHazard) {
    struct Case {
        const char* name;
        float runUp;  // metres of full throttle before the car
        bool hazard;
    };
    for (Case c : {Case{"hard hit into a hazard", 30.f, true}, Case{"hard hit", 30.f, false},
                   Case{"nudge", 1.2f, false}}) {
        SCOPED_TRACE(c.name);
        Ground({0, 0, 0}, {300, 1, 300});
        // No path: it stands on its brakes.
        RacingCar* car = SpawnCar({0, 0.1f, 0}, 0.f);
        Handle<GameObject> carGo = car->gameObject();
        // A pit 5 m to the car's right, beyond where it stands.
        Handle<GameObject> pit = c.hazard ? Hazard({6.5f, -0.5f, 0}, {3, 1.5f, 8}) : nullptr;
        float startX = -1.f - c.runUp;
        GameObject* bikeGo = Place("Bike", {startX, 0.5f, 0}, 90.f);
        ASSERT_NE(bikeGo, nullptr);
        auto* bike = bikeGo->GetComponent<BikeControl>();
        Step(30);
        Vector3 start = car->transform()->position();
        int before = carsDestroyed(), scoreBefore = score();
        bike->accelFwd = 1.f;
        for (int i = 0;
             i < 400 && carGo && car->timesRammed == 0 && bikeGo->transform()->position().x < -1.6f;
             ++i)
            Step();
        // What the hit threw off the car, the most in the air at once.
        auto* look = car->GetComponent<RacingCarBody>();
        int sparks = 0, bits = 0;
        float shook = 0.f;
        auto thrown = [&] {
            shook = std::max(shook, world.Service<CameraShake>().Strength(Time::time));
            if (!carGo) return;
            sparks = std::max(sparks, look->sparks->particleCount());
            bits = std::max(bits, look->debris->particleCount());
        };
        thrown();
        // Off the throttle at the moment of the hit: what moves the car is the hit itself.
        bike->accelFwd = 0.f;
        bike->accelBack = 0.f;
        Vector3 last = car->transform()->position();
        for (int i = 0; i < 150 && carGo; ++i) {
            last = car->transform()->position();
            Step();
            thrown();
        }
        float moved = Vector3::Distance(start, last);
        if (c.hazard) {
            EXPECT_FALSE(carGo) << "the car went into the pit and was removed";
            EXPECT_NE(GameObject::Find("Look"), nullptr) << "its shell burns in the pit";
            EXPECT_EQ(carsDestroyed(), before + 1);
            EXPECT_EQ(score(), scoreBefore + 100) << "its remaining health scores";
        } else if (c.runUp > 10.f) {
            ASSERT_TRUE(carGo);
            EXPECT_EQ(car->timesRammed, 1);
            EXPECT_GT(moved, 3.f) << "a hard hit slides the car metres";
            EXPECT_GT(car->transform()->up().y, 0.9f) << "on its wheels: it slides, not rolls";
            EXPECT_EQ(carsDestroyed(), before);
            EXPECT_GT(sparks, 20) << "sparks fly";
            EXPECT_GT(bits, 0) << "and bits of the car";
            EXPECT_GT(shook, 0.1f) << "and the view jolts";
        } else {
            ASSERT_TRUE(carGo);
            EXPECT_EQ(car->timesRammed, 0);
            EXPECT_LT(moved, 1.f) << "a nudge does not";
            EXPECT_EQ(sparks + bits, 0) << "nor shows anything";
            EXPECT_LT(shook, 0.01f) << "and the view holds still";
        }
        RecordProperty(std::string(c.name) + " metres", std::to_string(moved));
        if (carGo) world.Destroy(carGo.get());
        if (pit) world.Destroy(pit.get());
        world.Destroy(bikeGo);
        Step();
    }
}

// A launcher behind a car that drives away shoots it to pieces: every hit scores its damage and
// the kill counts once.
TEST_F(RaceTest, TheGunDestroysACarAndItsDamageReachesTheScore) {
    Ground({0, 0, 100}, {100, 1, 300});
    RacingCar* car = SpawnCar({0, 0.1f, 0}, 0.f, Path({{0, 0, 10}, {0, 0, 250}}), 8.f);
    Handle<GameObject> carGo = car->gameObject();
    auto* receiver = car->GetComponent<sdk::DamageReceiver>();
    ASSERT_NE(receiver, nullptr);
    EXPECT_EQ(receiver->health, 100.f);
    GameObject* gun = GameObject::Create("Gun");
    gun->transform()->SetPosition({0, 1.f, -15.f});
    auto* launcher = gun->AddComponent<sdk::WeaponLauncher>();
    launcher->ammunition = 40;
    launcher->damage = 10.f;
    int scoreBefore = score();
    for (int i = 0; i < 400 && carGo; ++i) Step();
    EXPECT_FALSE(carGo) << "destroyed and removed";
    EXPECT_EQ(carsDestroyed(), 1);
    EXPECT_EQ(score() - scoreBefore, 100) << "ten hits of 10";
    EXPECT_GE(launcher->shotsFired(), 10);
    EXPECT_EQ(launcher->ammunition, 40 - launcher->shotsFired());
    Seconds(1.f);
    EXPECT_EQ(carsDestroyed(), 1) << "rounds still in flight do not count it again";
}

// What the gun does shows where it happens: every hit's points rise over the car (and add up to
// what the score got), the car smokes once hurt, and it dies into a blackened, burning shell that
// stays where it was when the car itself is gone.
TEST_F(RaceTest, AShotCarShowsItsPointsSmokesAndLeavesABurningShell) {
    Ground({0, 0, 100}, {100, 1, 300});
    RacingCar* car = SpawnCar({0, 0.1f, 0}, 0.f, Path({{0, 0, 10}, {0, 0, 250}}), 8.f);
    Handle<GameObject> carGo = car->gameObject();
    auto* receiver = car->GetComponent<sdk::DamageReceiver>();
    ParticleSystem* smoke = car->GetComponent<RacingCarBody>()->damageSmoke.get();
    ASSERT_NE(smoke, nullptr);
    GameObject* gun = GameObject::Create("Gun");
    gun->transform()->SetPosition({0, 1.f, -15.f});
    auto* launcher = gun->AddComponent<sdk::WeaponLauncher>();
    launcher->ammunition = 40;
    launcher->damage = 10.f;
    int scoreBefore = score();
    bool smokedWhileAlive = false;
    Vector3 diedAt;
    for (int i = 0; i < 400 && carGo; ++i) {
        EXPECT_EQ(smoke->emission.rateOverTime > 0.f, receiver->health <= 80.f)
            << "smoke once a fifth of its health is gone, health " << receiver->health;
        smokedWhileAlive = smokedWhileAlive || smoke->particleCount() > 0;
        diedAt = car->transform()->position();
        Step();
    }
    ASSERT_FALSE(carGo);
    EXPECT_TRUE(smokedWhileAlive);

    int shown = 0;
    for (const WorldLabels::Label& l : world.Service<WorldLabels>().labels()) {
        if (!l.used) continue;
        EXPECT_EQ(l.text[0], '+');
        shown += std::atoi(l.text.data() + 1);
        // Over the car as it drove down the road (x 0) towards where it died.
        EXPECT_NEAR(l.at.x, 0.f, 1.f);
        EXPECT_NEAR(l.at.y, 2.2f, 0.5f);
        EXPECT_LE(l.at.z, diedAt.z + 0.5f);
    }
    EXPECT_EQ(shown, score() - scoreBefore) << "the points shown are the points scored";

    GameObject* shell = GameObject::Find("Look");
    ASSERT_NE(shell, nullptr) << "the body stays behind";
    EXPECT_EQ(shell->transform()->parent(), nullptr);
    EXPECT_LT(Vector3::Distance(shell->transform()->position(), diedAt), 0.5f);
    Color body = shell->transform()->Find("Body")->GetComponent<MeshRenderer>()->material.color;
    EXPECT_LT(body.r, 0.25f) << "blackened";
    Transform* fireAt = shell->transform()->Find("Fire");
    ASSERT_NE(fireAt, nullptr) << "the fire burns on the shell";
    auto* fire = fireAt->GetComponent<ParticleSystem>();
    Seconds(10.f);
    EXPECT_GT(fire->particleCount(), 0) << "still burning";
}

TEST_F(RaceTest, EveryLookIsACarOnFourTurningWheels) {
    Ground({0, 0, 0}, {100, 1, 100});
    for (const char* prefab : {"RacingCar", "RacingCarVan", "RacingCarPickup"}) {
        SCOPED_TRACE(prefab);
        RacingCar* car = SpawnCar({0, 0.1f, 0}, 0.f, nullptr, 0.f, prefab);
        ASSERT_NE(car, nullptr);
        EXPECT_EQ(car->gameObject()->tag, "Enemy");
        EXPECT_NE(car->GetComponent<sdk::DamageReceiver>(), nullptr);
        Transform* look = car->transform()->Find("Look");
        ASSERT_NE(look, nullptr);
        EXPECT_NE(look->Find("Body"), nullptr);
        EXPECT_NE(look->Find("Cabin"), nullptr);
        // Standing on its wheels, not on its belly.
        EXPECT_NEAR(car->transform()->position().y, 0.f, 0.15f);
        world.Destroy(car->gameObject());
        Step();
    }
}

TEST_F(RaceTest, ACarLeftOnItsRoofIsAWreckAndCountsAsDestroyedOnce) {
    // Health as the prefab gives it, and a car set up with none left (it cannot die by damage).
    for (float health : {100.f, 0.f}) {
        SCOPED_TRACE(health);
        Ground({0, 0, 0}, {100, 1, 100});
        RacingCar* car = SpawnCar({0, 0.1f, 0}, 0.f, Path({{0, 0, 10}, {0, 0, 90}}), 10.f);
        car->GetComponent<sdk::DamageReceiver>()->health = health;
        Handle<GameObject> carGo = car->gameObject();
        int scoreBefore = score(), before = carsDestroyed();
        // Rolled over.
        car->transform()->SetPositionAndRotation({0, 2.f, 0}, Quaternion::Euler(0, 0, 180));
        Seconds(2.f);
        EXPECT_TRUE(carGo) << "not yet";
        EXPECT_EQ(carsDestroyed(), before);
        Seconds(1.5f);
        EXPECT_FALSE(carGo) << "wrecked and removed";
        EXPECT_EQ(carsDestroyed(), before + 1);
        EXPECT_EQ(score() - scoreBefore, static_cast<int>(health)) << "its remaining health scores";
    }
}

// The bike waits beside the road and sets off across it as a car comes by, hitting its side: the
// car is knocked metres off its line, then finds its way back onto it and drives on.
TEST_F(RaceTest, ARammedCarIsKnockedOffItsLineAndDrivesBackOntoIt) {
    Ground({0, 0, 100}, {300, 1, 400});
    RacingCar* car = SpawnCar({0, 0.1f, 0}, 0.f, Path({{0, 0, 10}, {0, 0, 390}}), 10.f);
    const float crossingZ = 120.f;
    GameObject* bikeGo = Place("Bike", {-14.f, 0.5f, crossingZ}, 90.f);
    ASSERT_NE(bikeGo, nullptr);
    auto* bike = bikeGo->GetComponent<BikeControl>();
    float worst = 0.f;
    for (int i = 0; i < 1000 && car->transform()->position().z < crossingZ + 40.f; ++i) {
        // Full throttle from when the car is the bike's run-up time away, until the hit.
        bike->accelFwd =
            !car->timesRammed && car->transform()->position().z > crossingZ - 23.5f ? 1.f : 0.f;
        Step();
        worst = std::max(worst, std::fabs(car->transform()->position().x));
    }
    EXPECT_EQ(car->timesRammed, 1);
    EXPECT_GT(worst, 2.5f) << "knocked metres off its line";
    Seconds(6.f);
    EXPECT_LT(std::fabs(car->transform()->position().x), 0.7f) << "back on its line";
    EXPECT_NEAR(car->speed, 10.f, 1.5f) << "and at its pace";
    RecordProperty("metres off its line", std::to_string(worst));
}

// A car's path runs through the end point: it drives in and has escaped, counted once.
TEST_F(RaceTest, ACarEscapesThroughTheEndPoint) {
    Ground({0, 0, 100}, {100, 1, 300});
    GameObject* end = GameObject::Create("EndPoint");
    end->transform()->SetPosition({0, 2, 60});
    auto* box = end->AddComponent<BoxCollider>();
    box->size = {20, 4, 2};
    box->isTrigger = true;
    end->AddComponent<RaceFinishPoint>();
    RacingCar* car = SpawnCar({0, 0.1f, 0}, 0.f, Path({{0, 0, 10}, {0, 0, 90}}), 12.f);
    Handle<GameObject> carGo = car->gameObject();
    for (int i = 0; i < 600 && carGo->activeSelf(); ++i) Step();
    EXPECT_FALSE(carGo->activeSelf()) << "taken off the track at the end point";
    EXPECT_NEAR(carGo->transform()->position().z, 60.f, 4.f);
    EXPECT_EQ(GameManager::instance->_carsCrossFinishLine, 1);
    EXPECT_EQ(carsDestroyed(), 0);
}

// The bike's gun slots 1-5: each a gun of two launchers, the better ones hitting harder.
TEST_F(RaceTest, TheBikesGunSlotsEachCarryTwoLaunchers) {
    GameObject* bikeGo = Prefabs::Instantiate("Bike");
    ASSERT_NE(bikeGo, nullptr);
    auto* boosters = bikeGo->GetComponent<TempScriptForBoostersETCmgrs>();
    ASSERT_NE(boosters, nullptr);
    EXPECT_EQ(boosters->BD.GunAt(0), nullptr) << "gun 0 is no gun";
    float lastDamage = 0.f;
    for (int g = 1; g <= 5; ++g) {
        SCOPED_TRACE(g);
        GameObject* gun = boosters->BD.GunAt(g);
        ASSERT_NE(gun, nullptr);
        EXPECT_FALSE(gun->activeSelf()) << "until the loadout picks it";
        gun->SetActive(true);
        auto launchers = gun->GetComponentsInChildren<sdk::WeaponLauncher>();
        ASSERT_EQ(launchers.size(), 2u);
        EXPECT_GT(launchers[0]->damage, lastDamage);
        EXPECT_EQ(launchers[0]->damage, launchers[1]->damage);
        EXPECT_GT(launchers[0]->ammunition, 0);
        lastDamage = launchers[0]->damage;
    }
}
