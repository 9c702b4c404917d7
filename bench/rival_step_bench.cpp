// The rival replaying a recorded ride against the player's bike riding live: what a replaying
// rival adds to a physics step (its controller's work and what the physics does with its body)
// against what the player's bike costs, both measured in the same run on the same flat ground.
// The rival places its body on the samples instead of having it solved, so it should cost at
// most half. Reports `replay_over_live` (goal <= 0.5) and heap allocations per replayed step
// (goal 0).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Input.h"
#include "engine/scene/Content.h"
#include "engine/scene/Prefabs.h"
#include "game/bike/BikeControl.h"
#include "game/riders/BikeControlAI.h"
#include "game/riders/PathRecorder.h"

namespace {

using namespace engine;

constexpr float kDt = 0.02f;
constexpr int kRideSteps = 6000;
constexpr int kSettleSteps = 60;

GameObject* Ground() {
    GameObject* g = GameObject::Create("Ground");
    g->tag = "street";
    g->transform()->SetPosition({0.f, -0.5f, 1000.f});
    g->AddComponent<BoxCollider>()->size = {400.f, 1.f, 2400.f};
    return g;
}

// A world with flat ground, the player's bike at x = 8 and, when asked, a rival at x = 0.
struct RideWorld {
    World world;
    std::shared_ptr<PhysicsWorld> physics;
    BikeControl* player = nullptr;
    BikeControlAI* rival = nullptr;

    explicit RideWorld(bool withRival) {
        Debug::SetEcho(false);
        Content::SetRoot(DIRTBIKE_CONTENT_DIR);
        BikeControl::instance = nullptr;
        BikeControlAI::instance = nullptr;
        PathRecorder::instance = nullptr;
        world.CreateScene("Bench", 0);
        world.MarkLevelLoaded();
        Ground();
        physics = PhysicsWorld::Of(world);
        GameObject* p = Prefabs::Instantiate("Bike");
        if (!p) std::abort();
        p->transform()->SetPosition({8.f, 0.5f, 0.f});
        player = p->GetComponent<BikeControl>();
        if (withRival) {
            GameObject* r = Prefabs::Instantiate("RivalBike");
            if (!r) std::abort();
            r->transform()->SetPosition({0.f, 0.5f, 0.f});
            rival = r->GetComponent<BikeControlAI>();
        }
    }
};

// A ride of kRideSteps steps, made by a rival in recording mode: throttle open, a gentle weave.
std::vector<Mechanics> RecordRide() {
    RideWorld w(true);
    w.rival->isRecordPath = true;
    for (int i = 0; i < kRideSteps; ++i) {
        Input::SetAxis("Vertical", 0.7f);
        Input::SetAxis("Horizontal", (i / 100) % 2 ? 0.2f : -0.2f);
        w.world.Frame(kDt);
    }
    Input::Reset();
    return PathRecorder::instance->mechanics;
}

// The time of `steps` physics steps in a world with the player's bike riding and, when `ride` is
// given, the rival replaying it: each step the controllers' FixedUpdate and the physics step, so
// that each bike pays for what the physics does with its body. Allocations made by the rival's
// step are added to `replayAllocations`.
double TimeSteps(int steps, const std::vector<Mechanics>* ride, long long& replayAllocations) {
    using Clock = std::chrono::steady_clock;
    RideWorld w(ride != nullptr);
    w.player->accelFwd = 0.7f;
    w.player->controlMode = ControlMode::touch;
    if (ride) PathRecorder::instance->mechanics = *ride;
    for (int i = 0; i < kSettleSteps; ++i) w.world.Frame(kDt);  // settled and under way
    auto t0 = Clock::now();
    for (int i = 0; i < steps; ++i) {
        w.player->FixedUpdate();
        if (w.rival) {
            long long before = Allocations();
            w.rival->FixedUpdate();
            replayAllocations += Allocations() - before;
        }
        w.physics->FixedStep(kDt);
    }
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// What the replaying rival adds to a step (the world with both bikes less the world with the
// player's alone) against what the player's live bike costs (the world with it alone).
void ReplayOverLive(benchmark::State& state) {
    std::vector<Mechanics> ride = RecordRide();
    if (ride.size() != static_cast<size_t>(kRideSteps)) {
        state.SkipWithError("the ride was not recorded");
        return;
    }
    constexpr int kSteps = 2000;
    double liveTime = 0, bothTime = 0;
    long long replayAllocations = 0, steps = 0;
    for (auto _ : state) {
        long long none = 0;
        double live = TimeSteps(kSteps, nullptr, none);
        double both = TimeSteps(kSteps, &ride, replayAllocations);
        liveTime += live;
        bothTime += both;
        steps += kSteps;
        state.SetIterationTime(live + both);
    }
    if (liveTime > 0 && steps > 0) {
        const double n = static_cast<double>(steps);
        state.counters["replay_over_live"] = (bothTime - liveTime) / liveTime;
        state.counters["replay_us"] = (bothTime - liveTime) * 1e6 / n;
        state.counters["live_us"] = liveTime * 1e6 / n;
        state.counters["replay_allocs_per_step"] = static_cast<double>(replayAllocations) / n;
    }
}
BENCHMARK(ReplayOverLive)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);

}  // namespace
