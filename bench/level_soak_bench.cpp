// Memory over a long session: region 1's levels raced one after the other in one process and one
// world, as a player retries and moves on (load the play scene, the countdown, a few seconds of
// the autopilot's ride, the next level). Prints the resident memory every 250 level runs (the
// curve) and reports, against a baseline from the same run, what a level run leaves behind:
//
//   bytes_per_run       resident growth per level run once warm (the last two thirds of the runs)
//   log_lines_per_run   debug log lines a level run writes (a session keeps the last
//                       dirtbike::kSessionRecordsKept of them, and of its analytics events)
//   flat_ratio          growth per run over the first level run's own footprint: 0 is flat
//
// Beside it, for comparison: the same level runs as headless scenario runs of their own in one
// process (what stays behind between runs), and as one long scenario, whose report grows with its
// records by design (report_bytes_per_run).
//
// SOAK_RUNS (default 3000) sets the number of level runs; SOAK_RIDE the seconds ridden in each.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "apps/dirtbike/Runner.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/Debug.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneManager.h"
#include "game/race/GameManager.h"
#include "game/race/TimerScript.h"
#include "game/state/GameConstants.h"
#include "sdk/analytics/AnalyticsLog.h"
#include "sdk/bikekit/BikeAutopilot.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.f / 60.f;
constexpr int kLevels = 10;

double ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v ? std::atoi(v) : fallback;
}

// One level run in `world`: the play scene loaded afresh, the start pressed, `ride` seconds of the
// autopilot from "Go".
bool RunLevel(World& world, int level, float ride) {
    GameConstants::islevelCompleted = false;
    GameConstants::isLevelFailed = false;
    GameConstants::ActiveRegion = 0;
    GameConstants::levelToReport = level;
    GameConstants::IsBikeLoaded = false;
    SceneManager::LoadScene("Gameplay_Region_1");
    SceneManager::ProcessPendingLoads();
    for (int i = 0; i < 180 && !GameConstants::IsBikeLoaded; ++i) world.Frame(kFrame);
    GameManager* gm = GameManager::instance.get();
    if (!gm || !gm->Record()) return false;
    gm->StartLevel();
    for (int i = 0; i < 600 && (!TimerScript::Instance || !TimerScript::Instance->StartCounter);
         ++i)
        world.Frame(kFrame);
    if (!sdk::BikeAutopilot::Engage(true).empty()) return false;
    for (float t = 0; t < ride && !gm->decided(); t += kFrame) world.Frame(kFrame);
    return true;
}

void BM_LevelRunsInOneProcess(benchmark::State& state) {
    const int runs = EnvInt("SOAK_RUNS", 3000);
    const float ride = static_cast<float>(EnvInt("SOAK_RIDE", 3));
    for (auto _ : state) {
        Content::SetRoot(DIRTBIKE_CONTENT_DIR);
        Debug::SetEcho(false);
        sdk::AnalyticsLog::SetFileEnabled(false);
        // What a player's session keeps in memory, as the game's run sets it.
        Debug::SetKept(dirtbike::kSessionRecordsKept);
        sdk::AnalyticsLog::SetKept(dirtbike::kSessionRecordsKept);
        Random::InitState(1);
        GameConstants::Reset();
        World world;
        double before = ResidentBytes();
        if (!RunLevel(world, 1, ride)) {
            state.SkipWithError("the level did not start");
            return;
        }
        const double first = ResidentBytes() - before;
        const int warm = runs / 3;
        double atWarm = 0;
        size_t logsAtWarm = 0;
        std::fprintf(stderr, "%8s %12s %12s %10s\n", "runs", "resident KB", "debug log",
                     "analytics");
        for (int run = 1; run < runs; ++run) {
            if (!RunLevel(world, 1 + run % kLevels, ride)) {
                state.SkipWithError("a level did not start");
                return;
            }
            size_t logs = Debug::Count() + Debug::Dropped();
            if (run == warm) atWarm = ResidentBytes(), logsAtWarm = logs;
            if ((run + 1) % 250 == 0)
                std::fprintf(stderr, "%8d %12.0f %12zu %10zu\n", run + 1, ResidentBytes() / 1024,
                             Debug::Count(), sdk::AnalyticsLog::Events().size());
        }
        const double late = static_cast<double>(runs - warm);
        const double perRun = (ResidentBytes() - atWarm) / late;
        state.counters["bytes_per_run"] = perRun;
        state.counters["first_run_bytes"] = first;
        state.counters["flat_ratio"] = perRun / first;
        size_t logs = Debug::Count() + Debug::Dropped();
        state.counters["log_lines_per_run"] = static_cast<double>(logs - logsAtWarm) / late;
        state.counters["resident_MB"] = ResidentBytes() / (1024 * 1024);
    }
}
BENCHMARK(BM_LevelRunsInOneProcess)->Iterations(1)->Unit(benchmark::kSecond);

// A level run as a scenario says it, `ride` seconds of the autopilot after "Go".
std::string LevelScript(int level, int ride) {
    return "set GameConstants.levelToReport " + std::to_string(level) +
           "\nload Gameplay_Region_1\nwait 1\nclick RaceCanvas/ObjectivePanel/Start\nwait 4\n"
           "autopilot on\nwait " +
           std::to_string(ride) + "\nautopilot off\n";
}

// The same level runs, each a headless scenario run of its own in this process (a fresh world,
// store and report each time): what stays behind between runs is the game's, or the runner's.
void BM_ScenarioRunsInOneProcess(benchmark::State& state) {
    const int runs = EnvInt("SOAK_RUNS", 3000) / 3;
    const int ride = EnvInt("SOAK_RIDE", 3);
    for (auto _ : state) {
        Debug::SetEcho(false);
        dirtbike::RunOptions o;
        o.scenario = "soak.scenario";
        o.contentDir = DIRTBIKE_CONTENT_DIR;
        double atWarm = 0;
        const int warm = runs / 3;
        std::fprintf(stderr, "%8s %12s  (a scenario run each)\n", "runs", "resident KB");
        for (int run = 0; run < runs; ++run) {
            o.scenarioText = LevelScript(1 + run % kLevels, ride);
            dirtbike::RunResult r = dirtbike::RunHeadless(o);
            if (r.exitCode != dirtbike::kExitPassed) {
                state.SkipWithError(("a run failed: " + r.diagnostics).c_str());
                return;
            }
            if (run == warm) atWarm = ResidentBytes();
            if ((run + 1) % 100 == 0)
                std::fprintf(stderr, "%8d %12.0f\n", run + 1, ResidentBytes() / 1024);
        }
        state.counters["bytes_per_run"] = (ResidentBytes() - atWarm) / (runs - warm);
        state.counters["resident_MB"] = ResidentBytes() / (1024 * 1024);
    }
}
BENCHMARK(BM_ScenarioRunsInOneProcess)->Iterations(1)->Unit(benchmark::kSecond);

// Every level run in one scenario: the report keeps a record of each command, expectation and
// log line, so it grows with the script; what it keeps per level run is reported.
void BM_OneScenarioOfManyLevelRuns(benchmark::State& state) {
    const int runs = EnvInt("SOAK_RUNS", 3000) / 3;
    const int ride = EnvInt("SOAK_RIDE", 3);
    for (auto _ : state) {
        Debug::SetEcho(false);
        dirtbike::RunOptions o;
        o.scenario = "soak.scenario";
        o.contentDir = DIRTBIKE_CONTENT_DIR;
        o.frames = 0;  // longer than the default hour of frames
        o.scenarioText = std::string();
        for (int run = 0; run < runs; ++run)
            *o.scenarioText += LevelScript(1 + run % kLevels, ride);
        double before = ResidentBytes();
        dirtbike::RunResult r = dirtbike::RunHeadless(o);
        if (r.exitCode != dirtbike::kExitPassed) {
            state.SkipWithError(("the run failed: " + r.diagnostics).c_str());
            return;
        }
        state.counters["report_bytes_per_run"] = static_cast<double>(r.reportText.size()) / runs;
        state.counters["log_lines_per_run"] = static_cast<double>(r.report["log"].size()) / runs;
        state.counters["resident_growth_per_run"] = (ResidentBytes() - before) / runs;
    }
}
BENCHMARK(BM_OneScenarioOfManyLevelRuns)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
