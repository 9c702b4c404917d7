// Heap allocations of every level of every region (each content/levels/regionN/ with its
// region.json) as a player races it, from "Go" to the result screen: the level started as
// bench/CountedRace.h does, frames of 1/60 s, the level's cars shot to wrecks and torn down on
// the way. Counted around each frame (operator new and Bullet's allocator), in three parts: the
// first 5 s after "Go" (first contacts, the wheels' dust, Bullet's pools), the rest of the race,
// and the finish (from the verdict to the result screen: the win's pop-up counted up, or the
// failure's offer; a chase ends on its result scene, whose load is the scene's, not the race's).
// An instruction panel that holds the race (level 1's tutorial, level 4's boost) is pressed on
// through the focus.
// Goal: 0 in every part of every level; the program exits non-zero when a measured frame
// allocates. The baseline beside the counts is what the level's load and its countdown
// allocated, which shows the counter does count.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/CountedRace.h"

namespace {

using namespace engine;
using counted_race::kFrame;

constexpr int kFirstFrames = 5 * 60;
constexpr float kRaceTimeout = 180.f;
// From the verdict to the result screen: the win's pop-up counts up in about 4.5 s.
constexpr float kFinishSeconds = 6.f;

struct Region {
    int number = 0;
    std::string scene;
    int levels = 0;
};

// The regions the content has, in order: each regionN/ folder's play scene and level count.
std::vector<Region> Regions() {
    namespace fs = std::filesystem;
    std::vector<Region> out;
    const fs::path root = fs::path(DIRTBIKE_CONTENT_DIR) / "levels";
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(root, ec)) {
        const std::string name = e.path().filename().string();
        if (!e.is_directory() || name.rfind("region", 0) != 0) continue;
        std::ifstream file(e.path() / "region.json");
        const Json region = Json::parse(file, nullptr, /*allow_exceptions=*/false);
        if (!region.is_object() || !region.contains("scene") || !region.contains("levels"))
            continue;
        out.push_back({std::atoi(name.c_str() + 6), region["scene"].get<std::string>(),
                       static_cast<int>(region["levels"].size())});
    }
    std::sort(out.begin(), out.end(),
              [](const Region& a, const Region& b) { return a.number < b.number; });
    return out;
}

struct Counts {
    long long load = 0, first = 0, racing = 0, finish = 0, frames = 0;
    bool decided = false;
    std::string stopped;
    long long measured() const { return first + racing + finish; }
};

Counts RaceLevel(const Region& region, int level) {
    Counts c;
    World world;
    const long long a0 = Allocations();
    c.stopped = counted_race::StartLevel(world, region.scene, region.number, level);
    if (!c.stopped.empty()) return c;
    c.load = Allocations() - a0;

    // A result scene loaded ends the window; its frame is the load's.
    bool sceneLoaded = false;
    const auto handler =
        SceneManager::AddSceneLoaded([&](Scene*, LoadSceneMode) { sceneLoaded = true; });
    float finishAt = -1.f;
    for (float t = 0.f; t < kRaceTimeout; t += kFrame) {
        const long long made = counted_race::CountedFrame(world);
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
        if (finishAt < 0.f && Time::timeScale == 0.f) counted_race::PressFocused();
    }
    SceneManager::RemoveSceneLoaded(handler);
    return c;
}

void BM_LevelFromGoToResult(benchmark::State& state, const Region& region) {
    const int level = static_cast<int>(state.range(0));
    Counts c;
    for (auto _ : state) c = RaceLevel(region, level);
    if (!c.stopped.empty()) {
        counted_race::NoteFailed();
        return state.SkipWithError(c.stopped.c_str());
    }
    state.counters["allocs_first_5s"] = static_cast<double>(c.first);
    state.counters["allocs_racing"] = static_cast<double>(c.racing);
    state.counters["allocs_finish"] = static_cast<double>(c.finish);
    state.counters["frames"] = static_cast<double>(c.frames);
    state.counters["decided"] = c.decided;
    state.counters["baseline_load_allocs"] = static_cast<double>(c.load);
    // A label rather than an error, so the counts stay in the report.
    if (c.measured() != 0) {
        counted_race::NoteFailed();
        state.SetLabel("allocated from \"Go\" to its result");
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<Region> regions = Regions();
    if (regions.empty()) {
        std::fprintf(stderr, "no regionN/region.json under %s/levels\n", DIRTBIKE_CONTENT_DIR);
        return 1;
    }
    for (const Region& region : regions)
        benchmark::RegisterBenchmark(
            ("BM_Region" + std::to_string(region.number) + "Level").c_str(), BM_LevelFromGoToResult,
            region)
            ->DenseRange(1, region.levels)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    return counted_race::RunBenchmarks(argc, argv);
}
