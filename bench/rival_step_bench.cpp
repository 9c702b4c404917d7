// The rival replaying a recorded ride against the player's bike riding live, side by side in one
// world: each controller's own per-step work (the rival places its body on the sample and drives
// the shared mechanics with the sample's inputs; the player's bike reads its input and drives
// them); the physics step they share is left out of both. Reports `replay_over_live` (goal
// <= 0.5) and heap allocations per replayed step (goal 0).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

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

void ReplayOverLive(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    std::vector<Mechanics> ride = RecordRide();
    if (ride.size() != static_cast<size_t>(kRideSteps)) {
        state.SkipWithError("the ride was not recorded");
        return;
    }
    RideWorld w(true);
    w.player->accelFwd = 0.7f;
    w.player->controlMode = ControlMode::touch;
    PathRecorder* recorder = PathRecorder::instance.get();
    recorder->mechanics = ride;
    for (int i = 0; i < 60; ++i) w.world.Frame(kDt);  // both settled and under way
    double liveTime = 0, replayTime = 0;
    long long replayAllocations = 0, steps = 0;
    for (auto _ : state) {
        if (recorder->index + 1 >= kRideSteps) {
            state.PauseTiming();
            recorder->index = 60;
            state.ResumeTiming();
        }
        auto t0 = Clock::now();
        w.player->FixedUpdate();
        auto t1 = Clock::now();
        long long before = Allocations();
        w.rival->FixedUpdate();
        replayAllocations += Allocations() - before;
        auto t2 = Clock::now();
        w.physics->FixedStep(kDt);
        ++steps;
        liveTime += std::chrono::duration<double>(t1 - t0).count();
        replayTime += std::chrono::duration<double>(t2 - t1).count();
    }
    if (liveTime > 0 && steps > 0) {
        state.counters["replay_over_live"] = replayTime / liveTime;
        state.counters["replay_us"] = replayTime * 1e6 / static_cast<double>(steps);
        state.counters["live_us"] = liveTime * 1e6 / static_cast<double>(steps);
        state.counters["replay_allocs_per_step"] =
            static_cast<double>(replayAllocations) / static_cast<double>(steps);
    }
}
BENCHMARK(ReplayOverLive)->Unit(benchmark::kMicrosecond);

}  // namespace
