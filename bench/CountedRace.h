// What the allocation benches share: a region's level raced as a player starts it, frames
// counted one by one, and a program that fails when a counted frame allocated. Includes
// bench/AllocationCounter.h, so it too goes into exactly one source file of a program.
//
// A level is started the way the game starts it: the region's play scene with the bike scene
// joined, the start pressed, gun 2 on the bike, the autopilot riding from "Go". A panel before the
// countdown (the jet lent on levels 4 and 5) is pressed on through the focus, as a key would.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

#include "bench/AllocationCounter.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/Debug.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/FocusNavigator.h"
#include "game/race/GameManager.h"
#include "game/race/TimerScript.h"
#include "game/state/GameConstants.h"
#include "sdk/bikekit/BikeAutopilot.h"

namespace counted_race {

constexpr float kFrame = 1.f / 60.f;

inline bool gFailed = false;

// Marks the program failed: a frame that had to allocate nothing did, or the run to count did not
// happen.
inline void NoteFailed() {
    gFailed = true;
}

// The measured frames' allocations as counters; any at all skip the benchmark with an error and
// fail the program.
inline void ReportAllocations(benchmark::State& state, long long allocs, long long frames) {
    state.counters["allocs/frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
    state.counters["allocs"] = static_cast<double>(allocs);
    if (allocs == 0) return;
    NoteFailed();
    state.SkipWithError(("measured frames allocated " + std::to_string(allocs) + " times").c_str());
}

// Heap allocations made by one frame of `world`.
inline long long CountedFrame(engine::World& world, float dt = kFrame) {
    const long long before = Allocations();
    world.Frame(dt);
    return Allocations() - before;
}

// The button the focus is on, pressed as a player's key would (between frames).
inline void PressFocused() {
    for (engine::FocusNavigator* nav : engine::FindObjectsOfType<engine::FocusNavigator>())
        if (nav->Submit()) return;
}

// Level `level` of region `region` (from 1) in play scene `scene`, raced from a fresh game state
// up to "Go" with the autopilot engaged. Returns what stopped it, or "" at "Go".
inline std::string StartLevel(engine::World& world, const std::string& scene, int region,
                              int level) {
    using namespace engine;
    Content::SetRoot(DIRTBIKE_CONTENT_DIR);
    Debug::SetEcho(false);
    Random::InitState(1);
    GameConstants::Reset();
    GameConstants::ActiveRegion = region - 1;
    GameConstants::levelToReport = level;
    GameConstants::currentGun = 2;
    // As a fresh game has it, whichever benchmark ran before (the level waits for its bike).
    GameConstants::IsBikeLoaded = false;
    SceneManager::LoadScene(scene);
    SceneManager::ProcessPendingLoads();
    for (int i = 0; i < 180 && !GameConstants::IsBikeLoaded; ++i) world.Frame(kFrame);
    GameManager* gm = GameManager::instance.get();
    if (!gm || !gm->Record()) return "the level did not load";
    gm->StartLevel();
    for (int i = 0; i < 600 && !(TimerScript::Instance && TimerScript::Instance->StartCounter);
         ++i) {
        world.Frame(kFrame);
        if (i % 60 == 59) PressFocused();
    }
    if (!TimerScript::Instance || !TimerScript::Instance->StartCounter)
        return "the level did not reach \"Go\"";
    if (std::string refused = sdk::BikeAutopilot::Engage(true); !refused.empty()) return refused;
    return "";
}

// Runs the benchmarks asked for; non-zero when one noted a failure.
inline int RunBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return gFailed ? 1 : 0;
}

}  // namespace counted_race
