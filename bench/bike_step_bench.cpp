// One physics step of the player's bike on the test track (BikeControl's per-step work plus the
// physics step it drives, and, separately, a whole game frame around it) against Bullet's own
// raycast vehicle on flat ground. Both circle at about the same speed. Reports the time ratio of
// the step (goal <= 1.3) and heap allocations per step in steady state (goal 0), counting both
// operator new and Bullet's own allocator; and what each extra bike adds to a frame (goal <= 3 us).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/RaycastVehicleBaseline.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Debug.h"
#include "engine/scene/Content.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneLoader.h"
#include "game/bike/BikeControl.h"

namespace {

using namespace engine;

constexpr float kDt = 0.02f;
constexpr float kCruise = 8.f;  // m/s, about speed 22 in the bike's units

// ---- (a) the player's bike on the test track ------------------------------------------------

struct TrackScene {
    World world;
    std::shared_ptr<PhysicsWorld> physics;
    BikeControl* bike = nullptr;

    TrackScene() {
        Debug::SetEcho(false);
        Content::SetRoot(DIRTBIKE_CONTENT_DIR);
        world.CreateScene("TestTrack", 0);
        world.MarkLevelLoaded();
        if (!SceneLoader::LoadScene("TestTrack", *world.activeScene()).ok) std::abort();
        physics = PhysicsWorld::Of(world);
        bike = BikeControl::instance.get();
        if (!bike) std::abort();
        // Circle on the open street ground before the slope, clear of the side lanes.
        bike->transform()->SetPositionAndRotation({0.f, 0.2f, 40.f}, Quaternion::identity());
        bike->steerAmount = 0.2f;
        for (int i = 0; i < 500; ++i) Frame();
    }
    void Drive() { bike->accelFwd = bike->speed < kCruise * 2.7f ? 1.f : 0.f; }
    // The bike's own per-step work and the physics step it feeds.
    void Step() {
        Drive();
        bike->FixedUpdate();
        physics->FixedStep(kDt);
    }
    // A whole frame of the game: every behaviour, routines, the camera, audio and effects.
    void Frame() {
        Drive();
        world.Frame(kDt);
    }
};

// ---- (b) Bullet's raycast vehicle -------------------------------------------------------------

// The test track's box scenery, so the vehicle's ray casts and broadphase see the same world.
struct Box {
    btVector3 centre, half;
    btQuaternion rotation;
};

std::vector<Box> TrackBoxes(World& world) {
    std::vector<Box> out;
    for (Component* c : world.FindObjectsOfType(TypeOf<BoxCollider>())) {
        auto* box = static_cast<BoxCollider*>(c);
        // The ground, slope and ramp; not the bike, the trigger zones or the hurdles of the side
        // lanes (the circle keeps clear of them, and a car would crash into them).
        if (box->attachedRigidbody() || box->isTrigger || box->CompareTag("Hurdle")) continue;
        Transform* t = box->transform();
        Vector3 s = Vector3::Scale(t->lossyScale(), box->size) * 0.5f;
        Vector3 p = t->TransformPoint(box->center);
        Quaternion q = t->rotation();
        out.push_back(
            {btVector3(p.x, p.y, p.z), btVector3(s.x, s.y, s.z), btQuaternion(q.x, q.y, q.z, q.w)});
    }
    return out;
}

struct VehicleScene {
    RaycastVehicleBaseline car;
    btRigidBody* chassis = nullptr;
    btRaycastVehicle* vehicle = nullptr;

    explicit VehicleScene(const std::vector<Box>& boxes) {
        for (const Box& b : boxes) car.AddBox(b.centre, b.half, b.rotation);
        RaycastVehicleBaseline::Setup s;
        s.chassisHalf = btVector3(0.3f, 0.4f, 0.55f);
        s.chassisLift = 0.65f;
        s.start = btVector3(0, 1.f, 40.f);
        s.tuning.m_suspensionStiffness = 175.f;  // per unit mass: 35000 N/m on a 200 kg body
        s.tuning.m_suspensionDamping = 20.f;
        s.tuning.m_suspensionCompression = 20.f;
        s.tuning.m_frictionSlip = 2.f;
        s.tuning.m_maxSuspensionTravelCm = 20.f;
        // Four wheels: Bullet's vehicle has no roll hold of its own.
        s.halfTrack = 0.3f;
        s.connectionY = 0.3f;
        s.restLength = 0.2f;
        s.radius = 0.3f;
        s.steer = 0.12f;
        s.cruise = kCruise;
        s.maxForce = 1200.f;
        car.Build(s);
        chassis = car.chassis.get();
        vehicle = car.vehicle.get();
        for (int i = 0; i < 500; ++i) Step();
    }
    void Step() {
        car.Step(kDt);
        // Its circle wanders; bring it back before it leaves the ground.
        const btVector3& o = chassis->getWorldTransform().getOrigin();
        if (std::fabs(o.x()) > 45.f || o.z() < 0.f || o.z() > 110.f || o.y() < -1.f) {
            chassis->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(0, 1.f, 40.f)));
            chassis->setLinearVelocity(btVector3(0, 0, 0));
            chassis->setAngularVelocity(btVector3(0, 0, 0));
            ++resets;
        }
    }
    int resets = 0;
};

template <class Scene, void (Scene::*Run)()>
void RunBench(benchmark::State& state, Scene& scene) {
    long long before = Allocations();
    for (auto _ : state) (scene.*Run)();
    state.counters["allocs/step"] =
        static_cast<double>(Allocations() - before) / static_cast<double>(state.iterations());
}

template <class Scene, void (Scene::*Run)()>
void Bench(benchmark::State& state) {
    Scene scene;
    RunBench<Scene, Run>(state, scene);
}
void BM_BikeControlStep(benchmark::State& state) {
    Bench<TrackScene, &TrackScene::Step>(state);
}
void BM_BikeGameFrame(benchmark::State& state) {
    Bench<TrackScene, &TrackScene::Frame>(state);
}
void BM_RaycastVehicleStep(benchmark::State& state) {
    TrackScene track;
    VehicleScene car(TrackBoxes(track.world));
    RunBench<VehicleScene, &VehicleScene::Step>(state, car);
}
// The physics step alone, the bike coasting: what the engine's step costs on this track.
void BM_TrackPhysicsStep(benchmark::State& state) {
    TrackScene track;
    long long before = Allocations();
    for (auto _ : state) track.physics->FixedStep(kDt);
    state.counters["allocs/step"] =
        static_cast<double>(Allocations() - before) / static_cast<double>(state.iterations());
}

// Both in the same loop, so the ratio compares like with like.
void BM_BikeStepVsRaycastVehicle(benchmark::State& state) {
    TrackScene track;
    VehicleScene car(TrackBoxes(track.world));
    using Clock = std::chrono::steady_clock;
    Clock::duration ours{}, frames{}, theirs{};
    long long ourAllocs = 0, frameAllocs = 0, steps = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        long long a0 = Allocations();
        for (int i = 0; i < 50; ++i) track.Step();
        long long a1 = Allocations();
        auto t1 = Clock::now();
        for (int i = 0; i < 50; ++i) car.Step();
        auto t2 = Clock::now();
        long long a2 = Allocations();
        for (int i = 0; i < 50; ++i) track.Frame();
        auto t3 = Clock::now();
        ourAllocs += a1 - a0;
        frameAllocs += Allocations() - a2;
        ours += t1 - t0;
        theirs += t2 - t1;
        frames += t3 - t2;
        steps += 50;
    }
    auto us = [&](Clock::duration d) {
        return std::chrono::duration<double, std::micro>(d).count() / static_cast<double>(steps);
    };
    state.counters["ratio"] = us(ours) / us(theirs);
    state.counters["frame_ratio"] = us(frames) / us(theirs);
    state.counters["bike_step_us"] = us(ours);
    state.counters["game_frame_us"] = us(frames);
    state.counters["bullet_us"] = us(theirs);
    state.counters["allocs/step"] = static_cast<double>(ourAllocs) / static_cast<double>(steps);
    state.counters["allocs/frame"] = static_cast<double>(frameAllocs) / static_cast<double>(steps);
    // Still riding and on its wheels.
    state.counters["bike_speed"] = track.bike->speed;
    state.counters["bike_y"] = track.bike->transform()->position().y;
    state.counters["car_y"] = car.chassis->getWorldTransform().getOrigin().y();
    state.counters["car_kmh"] = car.vehicle->getCurrentSpeedKmHour();
    state.counters["car_resets"] = car.resets;
}

// Extra bikes (the rival bikes of a chase) on the same track: what each costs per frame, against
// the one-bike frame measured in the same loop. Goal: at most 3 us per extra bike.
void BM_ExtraBikesPerFrame(benchmark::State& state) {
    constexpr int kExtra = 4;
    TrackScene one;
    // The second world's own bike becomes the player's there.
    BikeControl::instance = nullptr;
    TrackScene many;
    std::vector<BikeControl*> extra;
    for (int i = 0; i < kExtra; ++i) {
        GameObject* go = Prefabs::Instantiate("Bike");
        if (!go) std::abort();
        go->transform()->SetPositionAndRotation({-12.f + 6.f * static_cast<float>(i), 0.2f, 60.f},
                                                Quaternion::identity());
        auto* b = go->GetComponent<BikeControl>();
        b->steerAmount = 0.2f;
        extra.push_back(b);
    }
    auto frame = [&] {
        for (BikeControl* b : extra) b->accelFwd = b->speed < kCruise * 2.7f ? 1.f : 0.f;
        many.Frame();
    };
    for (int i = 0; i < 200; ++i) frame();
    using Clock = std::chrono::steady_clock;
    Clock::duration base{}, more{};
    long long frames = 0, allocs = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < 50; ++i) one.Frame();
        auto t1 = Clock::now();
        long long a0 = Allocations();
        for (int i = 0; i < 50; ++i) frame();
        allocs += Allocations() - a0;
        auto t2 = Clock::now();
        base += t1 - t0;
        more += t2 - t1;
        frames += 50;
    }
    auto us = [&](Clock::duration d) {
        return std::chrono::duration<double, std::micro>(d).count() / static_cast<double>(frames);
    };
    state.counters["one_bike_frame_us"] = us(base);
    state.counters["us_per_extra_bike"] = (us(more) - us(base)) / kExtra;
    state.counters["extra_bike_ratio"] = (us(more) - us(base)) / kExtra / us(base);
    state.counters["allocs/frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
    state.counters["extra_speed"] = extra.front()->speed;
}

}  // namespace

BENCHMARK(BM_BikeControlStep);
BENCHMARK(BM_BikeGameFrame);
BENCHMARK(BM_RaycastVehicleStep);
BENCHMARK(BM_TrackPhysicsStep);
BENCHMARK(BM_BikeStepVsRaycastVehicle);
BENCHMARK(BM_ExtraBikesPerFrame);
