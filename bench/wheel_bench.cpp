// One physics step of a two-wheeled bike on wheel colliders, against Bullet's own raycast vehicle
// (four wheels) driving the same ground with a ramp; both circle at about 6 m/s so they keep
// meeting the ramp. Reports the time ratio (goal <= 1.5) and heap allocations per step in steady
// state (goal 0), counting both operator new and Bullet's own allocator.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>

#include "bench/AllocationCounter.h"
#include "bench/RaycastVehicleBaseline.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace {

using namespace engine;

constexpr float kDt = 0.02f;
constexpr float kCruise = 6.f;   // m/s
constexpr float kCircle = 12.f;  // turning radius, m

// ---- (a) our bike -----------------------------------------------------------------------------

struct BikeScene {
    World world;
    std::shared_ptr<PhysicsWorld> physics;
    Rigidbody* body = nullptr;
    WheelCollider* front = nullptr;
    WheelCollider* rear = nullptr;

    BikeScene() {
        world.CreateScene("Bench");
        physics = PhysicsWorld::Of(world);
        GameObject* ground = GameObject::Create("Ground");
        ground->transform()->SetPosition({0.f, -0.5f, 0.f});
        ground->AddComponent<BoxCollider>()->size = {400.f, 1.f, 400.f};
        // A low ramp across the circle, a quarter turn in.
        GameObject* ramp = GameObject::Create("Ramp");
        ramp->transform()->SetPosition({kCircle - 2.f, 0.f, kCircle});
        ramp->transform()->SetRotation(Quaternion::Euler(0.f, 90.f, 0.f));
        ramp->AddComponent<MeshCollider>()->generator = {MeshShape::Ramp, {6.f, 0.3f, 2.f}};

        GameObject* bike = GameObject::Create("Bike");
        bike->transform()->SetPosition({0.f, 0.9f, 0.f});
        body = bike->AddComponent<Rigidbody>();
        body->mass = 200.f;
        body->constraints = RigidbodyConstraints::FreezeRotationZ;
        body->sleepThreshold = 0.f;
        auto* box = bike->AddComponent<BoxCollider>();
        box->size = {0.4f, 0.5f, 1.6f};
        box->center = {0.f, 0.3f, 0.f};
        auto wheel = [&](const char* name, float z) {
            GameObject* w = GameObject::Create(name);
            w->transform()->SetParent(bike->transform(), false);
            w->transform()->SetLocalPosition({0.f, -0.2f, z});
            auto* wc = w->AddComponent<WheelCollider>();
            wc->mass = 15.f;
            wc->radius = 0.35f;
            wc->suspensionDistance = 0.25f;
            wc->suspensionSpring = {30000.f, 3000.f, 0.5f};
            wc->forwardFriction = {0.4f, 2.f, 0.5f, 1.f, 1.f};
            wc->sidewaysFriction = {2.f, 6.f, 2.f, 6.f, 1.f};
            return wc;
        };
        front = wheel("Front", 0.7f);
        rear = wheel("Rear", -0.7f);
        front->steerAngle = std::atan(1.4f / kCircle) * Mathf::Rad2Deg;
        for (int i = 0; i < 300; ++i) Step();
    }
    void Step() {
        float speed = Vector3::Dot(body->velocity, body->transform()->forward());
        rear->motorTorque = Mathf::Clamp((kCruise - speed) * 400.f, -300.f, 300.f);
        physics->FixedStep(kDt);
    }
};

// ---- (b) Bullet's raycast vehicle -------------------------------------------------------------

struct VehicleScene {
    RaycastVehicleBaseline car;
    btRigidBody* chassis = nullptr;

    VehicleScene() {
        car.AddBox(btVector3(0, -0.5f, 0), btVector3(200.f, 0.5f, 200.f));
        // The same ramp: 6 m wide, 2 m long, 0.3 m high, rising along +x.
        const float x0 = kCircle - 2.f, z0 = kCircle;
        btVector3 a(x0, 0, z0 - 3.f), b(x0, 0, z0 + 3.f), c(x0 + 2.f, 0.3f, z0 - 3.f),
            d(x0 + 2.f, 0.3f, z0 + 3.f), e(x0 + 2.f, 0, z0 - 3.f), f(x0 + 2.f, 0, z0 + 3.f);
        car.AddTriangles({a, c, d, a, d, b, e, f, d, e, d, c});
        RaycastVehicleBaseline::Setup s;
        s.tuning.m_suspensionStiffness = 150.f;  // per unit mass: 30000 N/m on a 200 kg body
        s.tuning.m_suspensionDamping = 15.f;
        s.tuning.m_suspensionCompression = 15.f;
        s.tuning.m_frictionSlip = 2.f;
        s.tuning.m_maxSuspensionTravelCm = 25.f;
        s.steer = std::atan(1.4f / kCircle);
        s.cruise = kCruise;
        s.maxForce = 600.f;
        car.Build(s);
        chassis = car.chassis.get();
        for (int i = 0; i < 300; ++i) Step();
    }
    void Step() { car.Step(kDt); }
};

template <class Scene>
void StepBench(benchmark::State& state) {
    Scene scene;
    long long before = Allocations();
    for (auto _ : state) scene.Step();
    state.counters["allocs/step"] =
        static_cast<double>(Allocations() - before) / static_cast<double>(state.iterations());
}

void BM_WheelColliderBikeStep(benchmark::State& state) {
    StepBench<BikeScene>(state);
}
void BM_RaycastVehicleStep(benchmark::State& state) {
    StepBench<VehicleScene>(state);
}

// Both in the same loop, so the ratio compares like with like.
void BM_WheelColliderVsRaycastVehicle(benchmark::State& state) {
    BikeScene bike;
    VehicleScene car;
    using Clock = std::chrono::steady_clock;
    Clock::duration ours{}, theirs{};
    long long ourAllocs = 0;
    long long steps = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        long long a0 = Allocations();
        for (int i = 0; i < 50; ++i) bike.Step();
        ourAllocs += Allocations() - a0;
        auto t1 = Clock::now();
        for (int i = 0; i < 50; ++i) car.Step();
        auto t2 = Clock::now();
        ours += t1 - t0;
        theirs += t2 - t1;
        steps += 50;
    }
    state.counters["ratio"] =
        std::chrono::duration<double>(ours).count() / std::chrono::duration<double>(theirs).count();
    state.counters["ours_us"] = std::chrono::duration<double, std::micro>(ours).count() / steps;
    state.counters["bullet_us"] = std::chrono::duration<double, std::micro>(theirs).count() / steps;
    state.counters["allocs/step"] = static_cast<double>(ourAllocs) / static_cast<double>(steps);
    // Where the two ended up: both still on their wheels, on the circle.
    state.counters["bike_y"] = bike.body->transform()->position().y;
    state.counters["car_y"] = car.chassis->getWorldTransform().getOrigin().y();
}

// A ray query between steps, as game code casts them: no heap in steady state either.
void BM_RaycastQuery(benchmark::State& state) {
    BikeScene scene;
    RaycastHit hit;
    long long before = Allocations();
    float x = 0.f;
    for (auto _ : state) {
        x = x > 10.f ? 0.f : x + 0.1f;
        benchmark::DoNotOptimize(Physics::Raycast({x, 5.f, kCircle}, Vector3::down(), hit, 10.f));
    }
    state.counters["allocs/ray"] =
        static_cast<double>(Allocations() - before) / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(BM_RaycastQuery);
BENCHMARK(BM_WheelColliderBikeStep);
BENCHMARK(BM_RaycastVehicleStep);
BENCHMARK(BM_WheelColliderVsRaycastVehicle);
