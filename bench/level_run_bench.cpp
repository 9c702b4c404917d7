// A whole level raced headless: region 1's last level (8 racing cars) from the start button to
// the race manager's verdict, the bike's autopilot riding, loaded from the committed play scene
// with the bike scene joined by the play-scene loader, exactly as a player's race runs. Reports
// the race's simulated seconds per CPU second (goal >= 200) and, against a baseline from the same
// run, what the racing cars cost: the same ride on the same level with its cars left parked.
#include <benchmark/benchmark.h>
#include <time.h>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/Debug.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneManager.h"
#include "game/race/GameManager.h"
#include "game/race/TimerScript.h"
#include "game/state/GameConstants.h"
#include "sdk/bikekit/BikeAutopilot.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.f / 60.f;
constexpr int kLevel = 10;
constexpr float kTimeout = 120.f;

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Run {
    double simSeconds = 0;
    double cpuSeconds = 0;
    bool decided = false;
};

// Loads the level and presses start; at "Go" the autopilot takes over. With `cars` false the
// level's racing cars are parked again as soon as the countdown wakes them.
Run RaceLevel(bool cars, float rideFor) {
    Content::SetRoot(DIRTBIKE_CONTENT_DIR);
    Debug::SetEcho(false);
    Random::InitState(1);
    GameConstants::Reset();
    GameConstants::islevelCompleted = false;
    GameConstants::isLevelFailed = false;
    GameConstants::ActiveRegion = 0;
    GameConstants::levelToReport = kLevel;
    World world;
    SceneManager::LoadScene("Gameplay_Region_1");
    SceneManager::ProcessPendingLoads();
    Run run;
    for (int i = 0; i < 180 && !GameConstants::IsBikeLoaded; ++i) world.Frame(kFrame);
    GameManager* gm = GameManager::instance.get();
    if (!gm || !gm->Record()) return run;
    gm->StartLevel();
    if (!cars)
        for (const auto& car : gm->Record()->RaacingCars)
            if (car) car->SetActive(false);
    while (!TimerScript::Instance || !TimerScript::Instance->StartCounter) world.Frame(kFrame);
    if (!sdk::BikeAutopilot::Engage(true).empty()) return run;
    double cpu0 = CpuSeconds();
    float t0 = Time::time;
    while (Time::time - t0 < rideFor && !gm->decided()) world.Frame(kFrame);
    run.cpuSeconds = CpuSeconds() - cpu0;
    run.simSeconds = Time::time - t0;
    run.decided = gm->decided();
    return run;
}

void BM_WholeLevel(benchmark::State& state) {
    // Summed over the iterations, so one disturbed run weighs less.
    Run race, parked;
    bool decided = true;
    for (auto _ : state) {
        Run r = RaceLevel(true, kTimeout);
        Run p = RaceLevel(false, static_cast<float>(r.simSeconds));
        decided = decided && r.decided;
        race.simSeconds += r.simSeconds;
        race.cpuSeconds += r.cpuSeconds;
        parked.simSeconds += p.simSeconds;
        parked.cpuSeconds += p.cpuSeconds;
    }
    if (!decided) state.SkipWithError("the race was not decided in time");
    double rate = race.simSeconds / race.cpuSeconds;
    state.counters["sim_s_per_cpu_s"] = rate;
    state.counters["goal_200"] = rate / 200.0;
    state.counters["race_sim_s"] = race.simSeconds / static_cast<double>(state.iterations());
    state.counters["parked_sim_s_per_cpu_s"] = parked.simSeconds / parked.cpuSeconds;
    // CPU per simulated second with the cars racing over the same with them parked.
    state.counters["cars_cost_ratio"] = (parked.simSeconds / parked.cpuSeconds) / rate;
}
BENCHMARK(BM_WholeLevel)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
