// One frame of a racing level: the player's bike firing its gun, 8 racing cars lapping an oval
// with their damage receivers, the race manager, in-race controller, race clock, end point and
// hazards, against a Bullet baseline of 9 btRaycastVehicles on the same static scenery, stepped
// in the same loop. Reports the time ratio (goal <= 1.5), heap allocations per frame while racing
// and firing after warm-up (goal 0, operator new and Bullet's allocator both counted), and
// simulated seconds per CPU second of the racing frame. Region 1's last level as the game plays it,
// cars shot to wrecks and torn down while it is measured, is timed against its Bullet floor (the
// level's own bodies, shapes and wheel rays in Bullet alone) and against as many raycast vehicles
// as it has vehicles. The same racing scene is rebuilt with 1 to 32 cars to report what each car
// past the first costs as a share of the one-car frame. The program exits non-zero when a measured
// frame allocated (the suite runs the level's part).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/BulletWorld.h"
#include "bench/CountedRace.h"
#include "bench/LevelFloor.h"
#include "bench/RaycastVehicleBaseline.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/platform/Debug.h"
#include "engine/scene/Content.h"
#include "engine/scene/Prefabs.h"
#include "engine/ui/Text.h"
#include "game/bike/BikeControl.h"
#include "game/bike/CollisionPoint.h"
#include "game/race/GameManager.h"
#include "game/race/RaceFinishPoint.h"
#include "game/race/RacingCar.h"
#include "game/race/TimerScript.h"
#include "game/race_ui/UINController.h"
#include "game/state/Level.h"
#include "sdk/weapons/DamageReceiver.h"
#include "sdk/weapons/WeaponLauncher.h"

namespace {

using namespace engine;

constexpr float kDt = 0.02f;
constexpr int kCars = 8;
constexpr float kOval = 50.f;  // radius of the cars' lap, m
constexpr int kLapPoints = 32;
constexpr float kPace = 12.f;

// The static scenery both worlds get: ground tiles and a few blocks off the cars' line.
struct Block {
    Vector3 centre, size;
    Quaternion rotation;
};
std::vector<Block> Scenery() {
    std::vector<Block> out;
    for (int x = -2; x < 2; ++x)
        for (int z = -2; z < 2; ++z)
            out.push_back({{x * 100.f + 50.f, -0.5f, z * 100.f + 50.f},
                           {100.f, 1.f, 100.f},
                           Quaternion::identity()});
    for (int i = 0; i < 12; ++i) {
        float a = i * 6.2832f / 12.f;
        out.push_back({{std::cos(a) * 75.f, 1.f, std::sin(a) * 75.f},
                       {4.f, 2.f, 4.f},
                       Quaternion::identity()});
    }
    return out;
}

// ---- (a) the racing level ---------------------------------------------------------------------

struct RaceScene {
    World world;
    std::shared_ptr<PhysicsWorld> physics;
    BikeControl* bike = nullptr;
    sdk::WeaponLauncher* gun = nullptr;
    std::vector<RacingCar*> cars;

    explicit RaceScene(int carCount = kCars) {
        Debug::SetEcho(false);
        Content::SetRoot(DIRTBIKE_CONTENT_DIR);
        world.CreateScene("RaceBench", 0);
        world.MarkLevelLoaded();
        physics = PhysicsWorld::Of(world);
        for (const Block& b : Scenery()) {
            GameObject* g = GameObject::Create("Scenery");
            g->tag = "street";
            g->transform()->SetPosition(b.centre);
            g->AddComponent<BoxCollider>()->size = b.size;
        }
        GameObject::Create("GameManager")->AddComponent<GameManager>();
        GameObject::Create("UINController")->AddComponent<UINController>();
        // The race clock running, the end point and hazards beside the lap (the cars keep clear).
        auto* clock = GameObject::Create("Timer")->AddComponent<TimerScript>();
        clock->TimeText = GameObject::Create("TimeText")->AddComponent<Text>();
        clock->StartCounter = true;
        Trigger({0.f, 1.f, 150.f}, {20.f, 2.f, 2.f})->AddComponent<RaceFinishPoint>();
        for (int i = 0; i < 4; ++i) {
            float a = (i + 0.5f) * 6.2832f / 4.f;
            Trigger({std::cos(a) * 62.f, 0.5f, std::sin(a) * 62.f}, {4.f, 1.f, 4.f})
                ->AddComponent<CollisionPoint>();
        }
        // One lap of the oval, closed: the last point is the first.
        GameObject* lap = GameObject::Create("Lap");
        for (int i = 0; i <= kLapPoints; ++i) {
            float a = i * 6.2832f / kLapPoints;
            GameObject* w = GameObject::Create("Waypoint");
            w->transform()->SetParent(lap->transform(), false);
            w->transform()->SetLocalPosition({std::cos(a) * kOval, 0.f, std::sin(a) * kOval});
        }
        const char* looks[] = {"RacingCar", "RacingCarVan", "RacingCarPickup"};
        for (int c = 0; c < carCount; ++c) {
            int at = c * kLapPoints / carCount;
            float a = at * 6.2832f / kLapPoints;
            GameObject* go = Prefabs::Instantiate(looks[c % 3]);
            if (!go) std::abort();
            // Heading along the lap (anticlockwise seen from above).
            Vector3 pos{std::cos(a) * kOval, 0.1f, std::sin(a) * kOval};
            Vector3 along{-std::sin(a), 0.f, std::cos(a)};
            go->transform()->SetPositionAndRotation(pos, Quaternion::LookRotation(along));
            auto* car = go->GetComponent<RacingCar>();
            car->path = lap->transform();
            car->pace = kPace;
            car->nextWaypoint = at + 1;
            // Shot at all the time, never killed.
            go->GetComponent<sdk::DamageReceiver>()->health = 1e12f;
            cars.push_back(car);
        }
        GameObject* b = Prefabs::Instantiate("Bike");
        if (!b) std::abort();
        b->transform()->SetPositionAndRotation({0.f, 0.2f, 0.f}, Quaternion::identity());
        bike = b->GetComponent<BikeControl>();
        bike->steerAmount = 0.3f;
        GameObject* mount = GameObject::Create("Gun");
        mount->transform()->SetParent(b->transform(), false);
        mount->transform()->SetLocalPosition({0.f, 1.f, 0.5f});
        gun = mount->AddComponent<sdk::WeaponLauncher>();
        gun->ammunition = 1 << 30;
        gun->coneAngle = 180.f;
        gun->range = 150.f;
        for (int i = 0; i < 500; ++i) Frame();
    }
    static GameObject* Trigger(Vector3 at, Vector3 size) {
        GameObject* g = GameObject::Create("Trigger");
        g->transform()->SetPosition(at);
        auto* box = g->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = true;
        return g;
    }
    void Frame() {
        bike->accelFwd = bike->speed < 8.f * 2.7f ? 1.f : 0.f;
        // Another lap: the closed lap's last point is its first.
        for (RacingCar* car : cars)
            if (car->finished()) car->nextWaypoint = 1;
        world.Frame(kDt);
    }
};

// ---- (b) 9 Bullet raycast vehicles in one world -----------------------------------------------

// Where a vehicle of the fleet starts, and how far it may drive before it starts again.
struct Start {
    Vector3 position;
    Quaternion rotation;
};

struct Fleet : BulletWorld {
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> statics;
    btBoxShape chassisBox{btVector3(0.85f, 0.3f, 1.95f)};
    btCompoundShape chassisShape;
    btDefaultVehicleRaycaster raycaster{&world};
    struct Car {
        std::unique_ptr<btDefaultMotionState> motion;
        std::unique_ptr<btRigidBody> body;
        std::unique_ptr<btRaycastVehicle> vehicle;
        btTransform start;
    };
    std::vector<Car> cars;
    float steer = 0.f, leash = 0.f;
    int resets = 0;

    // Circling with `steer` (radians) at the cars' pace; a vehicle that gets further than
    // `leash` from its start, or falls, starts again (a leash of 0: never).
    Fleet(const std::vector<Block>& scenery, const std::vector<Start>& starts, float steer,
          float leash)
        : steer(steer), leash(leash) {
        world.setGravity(btVector3(0, -9.81f, 0));
        for (const Block& b : scenery) {
            shapes.push_back(std::make_unique<btBoxShape>(
                btVector3(b.size.x * 0.5f, b.size.y * 0.5f, b.size.z * 0.5f)));
            statics.push_back(std::make_unique<btRigidBody>(0.f, nullptr, shapes.back().get()));
            const Quaternion& q = b.rotation;
            statics.back()->setWorldTransform(btTransform(
                btQuaternion(q.x, q.y, q.z, q.w), btVector3(b.centre.x, b.centre.y, b.centre.z)));
            world.addRigidBody(statics.back().get());
        }
        chassisShape.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.65f, 0)),
                                   &chassisBox);
        for (const Start& st : starts)
            Add(btTransform(
                btQuaternion(st.rotation.x, st.rotation.y, st.rotation.z, st.rotation.w),
                btVector3(st.position.x, st.position.y + 0.3f, st.position.z)));
        for (int i = 0; i < 100; ++i) Step();
    }
    void Add(const btTransform& start) {
        Car c;
        c.start = start;
        const float mass = 1100.f;
        btVector3 inertia;
        chassisShape.calculateLocalInertia(mass, inertia);
        c.motion = std::make_unique<btDefaultMotionState>(start);
        c.body = std::make_unique<btRigidBody>(mass, c.motion.get(), &chassisShape, inertia);
        c.body->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(c.body.get());
        btRaycastVehicle::btVehicleTuning tuning;
        tuning.m_suspensionStiffness = 49.f;  // per unit mass: 54000 N/m on an 1100 kg body
        tuning.m_suspensionDamping = 5.f;
        tuning.m_suspensionCompression = 5.f;
        tuning.m_frictionSlip = 1.5f;
        tuning.m_maxSuspensionTravelCm = 30.f;
        c.vehicle = std::make_unique<btRaycastVehicle>(tuning, c.body.get(), &raycaster);
        c.vehicle->setCoordinateSystem(0, 1, 2);
        world.addAction(c.vehicle.get());
        for (int w = 0; w < 4; ++w) {
            btVector3 at(w % 2 ? 0.8f : -0.8f, 0.5f, w < 2 ? 1.25f : -1.25f);
            c.vehicle->addWheel(at, btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.3f, 0.35f, tuning,
                                w < 2);
        }
        c.vehicle->setSteeringValue(-steer, 0);
        c.vehicle->setSteeringValue(-steer, 1);
        cars.push_back(std::move(c));
    }
    void Step() {
        for (Car& c : cars) {
            float speed = c.vehicle->getCurrentSpeedKmHour() / 3.6f;
            float force = std::fmax(-3000.f, std::fmin(3000.f, (kPace - speed) * 1600.f));
            for (int w = 0; w < 4; ++w) c.vehicle->applyEngineForce(force, w);
        }
        world.stepSimulation(kDt, 0, kDt);
        for (Car& c : cars) {
            const btVector3& o = c.body->getWorldTransform().getOrigin();
            const btVector3& s0 = c.start.getOrigin();
            if (leash > 0.f && ((o - s0).length() > leash || o.y() < s0.y() - 5.f)) {
                c.body->setWorldTransform(c.start);
                c.body->setLinearVelocity(btVector3(0, 0, 0));
                c.body->setAngularVelocity(btVector3(0, 0, 0));
                ++resets;
            }
        }
    }
};

std::vector<Start> OvalStarts() {
    std::vector<Start> out;
    for (int i = 0; i < 9; ++i) {
        float a = i * 6.2832f / 9.f;
        out.push_back({{std::cos(a) * kOval, 0.f, std::sin(a) * kOval},
                       Quaternion::AngleAxis(-a * Mathf::Rad2Deg, Vector3::up())});
    }
    return out;
}

// Times `frames` of ours against as many steps of the fleet, in turns of 50.
template <class Ours>
void Compare(benchmark::State& state, Ours&& frame, Fleet& fleet) {
    using Clock = std::chrono::steady_clock;
    Clock::duration ours{}, theirs{};
    long long allocs = 0, frames = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        long long a0 = Allocations();
        for (int i = 0; i < 50; ++i) frame();
        long long a1 = Allocations();
        auto t1 = Clock::now();
        for (int i = 0; i < 50; ++i) fleet.Step();
        auto t2 = Clock::now();
        allocs += a1 - a0;
        ours += t1 - t0;
        theirs += t2 - t1;
        frames += 50;
    }
    auto us = [&](Clock::duration d) {
        return std::chrono::duration<double, std::micro>(d).count() / static_cast<double>(frames);
    };
    state.counters["ratio"] = us(ours) / us(theirs);
    state.counters["race_frame_us"] = us(ours);
    state.counters["bullet_9_us"] = us(theirs);
    counted_race::ReportAllocations(state, allocs, frames);
    state.counters["sim_s_per_cpu_s"] = kDt * 1e6 / us(ours);
    state.counters["fleet_resets"] = fleet.resets;
    double fleetSpeed = 0;
    for (auto& c : fleet.cars) fleetSpeed += c.vehicle->getCurrentSpeedKmHour() / 3.6;
    state.counters["fleet_speed"] = fleetSpeed / static_cast<double>(fleet.cars.size());
}

void BM_RaceFrameVsRaycastVehicles(benchmark::State& state) {
    RaceScene race;
    Fleet fleet(Scenery(), OvalStarts(), 0.05f, 150.f);
    int shotsBefore = race.gun->shotsFired();
    int scoreBefore = UINController::instance->currentScoreValue;
    Compare(
        state, [&] { race.Frame(); }, fleet);
    double frames = static_cast<double>(state.iterations()) * 50.0;
    // Still racing and firing.
    state.counters["shots/frame"] = (race.gun->shotsFired() - shotsBefore) / frames;
    state.counters["hits/frame"] =
        (UINController::instance->currentScoreValue - scoreBefore) / race.gun->damage / frames;
    double carSpeed = 0;
    for (RacingCar* c : race.cars) carSpeed += c->speed;
    state.counters["car_speed"] = carSpeed / kCars;
    state.counters["bike_speed"] = race.bike->speed;
}

// ---- what one more racing car costs
// ---------------------------------------------------------------

// The racing frame of a scene with `cars` racing cars (up to one per lap point), in µs, over
// `frames` frames after the scene's warm-up.
double RaceFrameMicros(int cars, int frames) {
    RaceScene race(cars);
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) race.Frame();
    auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::micro>(t1 - t0).count() / frames;
}
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The racing scene above rebuilt with 1 and with `n` cars, timed in turns; reports what each car
// past the first adds to the frame as a share of the one-car frame (goal <= 0.12, the same from 2
// to 32 cars).
void BM_PerCarCost(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    constexpr int kFrames = 300, kTurns = 5;
    std::vector<double> one, many;
    for (auto _ : state)
        for (int turn = 0; turn < kTurns; ++turn) {
            one.push_back(RaceFrameMicros(1, kFrames));
            many.push_back(RaceFrameMicros(n, kFrames));
        }
    const double base = Median(one), frame = Median(many);
    state.counters["one_car_us"] = base;
    state.counters["frame_us"] = frame;
    state.counters["per_car_us"] = (frame - base) / (n - 1);
    state.counters["per_car_ratio"] = (frame - base) / (n - 1) / base;
}

// ---- the real thing: region 1's last level ------------------------------------------------------

using counted_race::kFrame;

// The fleet's own ground beside the level: flat tiles (a raycast vehicle's wheels miss one huge
// box), so many that the fleet, circling on them, never leaves them and no vehicle is reset.
std::vector<Block> FleetGround() {
    std::vector<Block> out;
    for (int x = -1; x < 7; ++x)
        for (int z = -1; z < 7; ++z)
            out.push_back({{x * 100.f + 50.f, -0.5f, z * 100.f + 50.f},
                           {100.f, 1.f, 100.f},
                           Quaternion::identity()});
    return out;
}
// `n` starts on a square grid far enough apart that circles of about 25 m never meet.
std::vector<Start> GridStarts(int n) {
    int side = 1;
    while (side * side < n) ++side;
    std::vector<Start> out;
    for (int i = 0; i < n; ++i)
        out.push_back({{(i % side) * 90.f, 0.f, (i / side) * 90.f}, Quaternion::identity()});
    return out;
}

// The vehicles of the level alive now: bodies with wheels (the racing cars and the bikes).
int WheeledBodies() {
    std::vector<const Rigidbody*> bodies;
    for (WheelCollider* w : FindObjectsOfType<WheelCollider>())
        if (const Rigidbody* rb = w->attachedRigidbody();
            rb && w->enabled() && std::find(bodies.begin(), bodies.end(), rb) == bodies.end())
            bodies.push_back(rb);
    return static_cast<int>(bodies.size());
}

// Level 10 of "Gameplay_Region_1" (8 racing cars) as a player races it: the play scene with the
// bike scene joined, the start pressed, gun 2 on the bike, the autopilot riding from "Go", frames
// of 1/60 s. Each frame is timed beside (a) its Bullet floor, the level's own collision objects
// copied into a Bullet world of their own and stepped as often as the game stepped, with the same
// wheel rays (bench/LevelFloor.h), and (b) as many btRaycastVehicles as the level has vehicles
// alive at the start, circling on ground of their own (none is ever reset). With the argument 0
// the level's cars are parked at "Go": what the rest of the level costs without them.
void BM_RegionLevelFrameVsBulletFloor(benchmark::State& state) {
    const bool cars = state.range(0) != 0;
    World world;
    if (std::string stopped = counted_race::StartLevel(world, "Gameplay_Region_1", 1, 10);
        !stopped.empty())
        return state.SkipWithError(stopped.c_str());
    GameManager* gm = GameManager::instance.get();
    if (!cars)
        for (const auto& car : gm->Record()->RaacingCars)
            if (car) car->SetActive(false);
    // Past the guns' hold-back, so they fire during the measured frames. Counted, not judged:
    // what the first seconds after "Go" still allocate (first contacts, Bullet's pools).
    const long long goAllocations = Allocations();
    for (int i = 0; i < 420; ++i) world.Frame(kFrame);
    state.counters["allocs_first_7s"] = static_cast<double>(Allocations() - goAllocations);
    PhysicsWorld* physics = PhysicsWorld::Find(&world);
    if (!physics) return state.SkipWithError("no physics");
    LevelFloor floor(*physics->bulletWorld());
    const int vehicles = WheeledBodies();
    std::vector<Start> starts = GridStarts(vehicles);
    Fleet fleet(FleetGround(), starts, 0.1f, 0.f);
    int carsBefore = 0;
    for (const auto& car : gm->Record()->RaacingCars) carsBefore += car && car->activeInHierarchy();

    using Clock = std::chrono::steady_clock;
    Clock::duration ours{}, floorSteps{}, floorRays{}, theirs{};
    long long allocs = 0, frames = 0, steps = 0, rays = 0, hits = 0;
    floor.Mirror(world);
    for (auto _ : state) {
        for (int i = 0; i < 50; ++i) {
            const int before = physics->stepCount();
            long long a0 = Allocations();
            auto t0 = Clock::now();
            world.Frame(kFrame);
            auto t1 = Clock::now();
            allocs += Allocations() - a0;
            const int n = physics->stepCount() - before;
            // The rays and the step as the game's next step has them (it casts before stepping).
            floor.Mirror(world);
            auto t2 = Clock::now();
            for (int k = 0; k < n; ++k) hits += floor.CastRays();
            auto t3 = Clock::now();
            floor.Step(n, kDt);
            auto t4 = Clock::now();
            for (int k = 0; k < n; ++k) fleet.Step();
            auto t5 = Clock::now();
            ours += t1 - t0;
            floorRays += t3 - t2;
            floorSteps += t4 - t3;
            theirs += t5 - t4;
            steps += n;
            rays += static_cast<long long>(n) * floor.rayCount();
            ++frames;
        }
    }
    auto us = [&](Clock::duration d) {
        return std::chrono::duration<double, std::micro>(d).count() / static_cast<double>(frames);
    };
    state.counters["floor_ratio"] = us(ours) / us(floorSteps + floorRays);
    state.counters["raycast_vehicles_ratio"] = us(ours) / us(theirs);
    state.counters["frame_us"] = us(ours);
    state.counters["floor_us"] = us(floorSteps + floorRays);
    state.counters["floor_rays_us"] = us(floorRays);
    state.counters["raycast_vehicles_us"] = us(theirs);
    state.counters["sim_s_per_cpu_s"] = kFrame * 1e6 / us(ours);
    state.counters["steps/frame"] = static_cast<double>(steps) / static_cast<double>(frames);
    state.counters["floor_objects"] = floor.objectCount();
    state.counters["rays/step"] = steps ? static_cast<double>(rays) / steps : 0.0;
    state.counters["ray_hits"] = rays ? static_cast<double>(hits) / rays : 0.0;
    state.counters["vehicles"] = vehicles;
    counted_race::ReportAllocations(state, allocs, frames);
    double fleetSpeed = 0, farthest = 0;
    for (size_t i = 0; i < fleet.cars.size(); ++i) {
        fleetSpeed += fleet.cars[i].vehicle->getCurrentSpeedKmHour() / 3.6;
        const btVector3 d =
            fleet.cars[i].body->getWorldTransform().getOrigin() - fleet.cars[i].start.getOrigin();
        farthest = std::max(farthest, static_cast<double>(d.length()));
    }
    state.counters["fleet_speed"] = fleet.cars.empty() ? 0.0 : fleetSpeed / fleet.cars.size();
    // Circling in place: never far from where each started.
    state.counters["fleet_farthest_m"] = farthest;
    int carsAfter = 0;
    for (const auto& car : gm->Record()->RaacingCars) carsAfter += car && car->activeInHierarchy();
    state.counters["cars_at_start"] = carsBefore;
    state.counters["cars_destroyed"] = carsBefore - carsAfter;
    state.counters["decided"] = gm->decided();
}

}  // namespace

BENCHMARK(BM_RaceFrameVsRaycastVehicles);
BENCHMARK(BM_PerCarCost)->Arg(2)->Arg(4)->Arg(8)->Arg(16)->Arg(32)->Iterations(1);
// About 17 s of the race: the level is still being raced when it ends.
BENCHMARK(BM_RegionLevelFrameVsBulletFloor)->Arg(1)->Arg(0)->Iterations(20);

int main(int argc, char** argv) {
    return counted_race::RunBenchmarks(argc, argv);
}
