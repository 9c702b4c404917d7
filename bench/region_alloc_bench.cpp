// Heap allocations of every level of region 1 as a player races it, from "Go" to the result
// screen: the play scene with the bike scene joined, the start pressed, gun 2 on the bike, the
// autopilot riding from "Go", frames of 1/60 s, the level's cars shot to wrecks and torn down on
// the way. Counted around each frame (operator new and Bullet's allocator), in three parts: the
// first 5 s after "Go" (first contacts, the wheels' dust, Bullet's pools), the rest of the race,
// and the finish (from the verdict to the result screen: the win's pop-up counted up, or the
// failure's offer; a chase ends on its result scene, whose load is the scene's, not the race's).
// A panel before the countdown (the lent jet) and an instruction panel that holds the race (level
// 1's tutorial, level 4's boost) are pressed on through the focus.
// Goal: 0 in every part of every level; the program exits non-zero when a measured frame
// allocates. The baseline beside the counts is what the level's load and its countdown
// allocated, which shows the counter does count.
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

namespace {

using namespace engine;

constexpr float kFrame = 1.f / 60.f;
constexpr int kLevels = 10;
constexpr int kFirstFrames = 5 * 60;
constexpr float kRaceTimeout = 180.f;
// From the verdict to the result screen: the win's pop-up counts up in about 4.5 s.
constexpr float kFinishSeconds = 6.f;
bool gAllocated = false;

struct Counts {
    long long load = 0, first = 0, racing = 0, finish = 0, frames = 0;
    bool decided = false;
    long long measured() const { return first + racing + finish; }
};

// The button the focus is on, pressed as a player's key would (between frames).
void PressFocused() {
    for (FocusNavigator* nav : FindObjectsOfType<FocusNavigator>())
        if (nav->Submit()) return;
}

Counts RaceLevel(int level) {
    Content::SetRoot(DIRTBIKE_CONTENT_DIR);
    Debug::SetEcho(false);
    Random::InitState(1);
    GameConstants::Reset();
    GameConstants::ActiveRegion = 0;
    GameConstants::levelToReport = level;
    GameConstants::currentGun = 2;
    GameConstants::IsBikeLoaded = false;
    Counts c;
    World world;
    const long long a0 = Allocations();
    SceneManager::LoadScene("Gameplay_Region_1");
    SceneManager::ProcessPendingLoads();
    for (int i = 0; i < 180 && !GameConstants::IsBikeLoaded; ++i) world.Frame(kFrame);
    GameManager* gm = GameManager::instance.get();
    if (!gm || !gm->Record()) return c;
    gm->StartLevel();
    for (int i = 0; i < 600 && !(TimerScript::Instance && TimerScript::Instance->StartCounter);
         ++i) {
        world.Frame(kFrame);
        // A panel before the countdown (the jet lent on levels 4 and 5) waits for its button.
        if (i % 60 == 59) PressFocused();
    }
    if (!TimerScript::Instance || !TimerScript::Instance->StartCounter) return c;
    if (!sdk::BikeAutopilot::Engage(true).empty()) return c;
    c.load = Allocations() - a0;

    // A result scene loaded ends the window; its frame is the load's.
    bool sceneLoaded = false;
    const auto handler =
        SceneManager::AddSceneLoaded([&](Scene*, LoadSceneMode) { sceneLoaded = true; });
    float finishAt = -1.f;
    for (float t = 0.f; t < kRaceTimeout; t += kFrame) {
        const long long before = Allocations();
        world.Frame(kFrame);
        const long long made = Allocations() - before;
        if (sceneLoaded) break;
        ++c.frames;
        if (c.frames <= kFirstFrames)
            c.first += made;
        else if (finishAt < 0.f)
            c.racing += made;
        else
            c.finish += made;
        if (finishAt < 0.f && GameManager::instance && GameManager::instance->decided()) {
            c.decided = true;
            finishAt = t;
        }
        if (finishAt >= 0.f && t - finishAt >= kFinishSeconds) break;
        // An instruction panel holds the race until it is pressed: the player presses on
        // (between frames, as a key would).
        if (finishAt < 0.f && Time::timeScale == 0.f) PressFocused();
    }
    SceneManager::RemoveSceneLoaded(handler);
    return c;
}

void BM_RegionLevelFromGoToResult(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    Counts c;
    for (auto _ : state) c = RaceLevel(level);
    if (c.frames == 0) return state.SkipWithError("the level did not reach \"Go\"");
    state.counters["allocs_first_5s"] = static_cast<double>(c.first);
    state.counters["allocs_racing"] = static_cast<double>(c.racing);
    state.counters["allocs_finish"] = static_cast<double>(c.finish);
    state.counters["frames"] = static_cast<double>(c.frames);
    state.counters["decided"] = c.decided;
    state.counters["baseline_load_allocs"] = static_cast<double>(c.load);
    // A label rather than an error, so the counts stay in the report.
    if (c.measured() != 0) {
        gAllocated = true;
        state.SetLabel("allocated from \"Go\" to its result");
    }
}
BENCHMARK(BM_RegionLevelFromGoToResult)
    ->DenseRange(1, kLevels)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return gAllocated ? 1 : 0;
}
