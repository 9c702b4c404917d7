// Loading the game's biggest scene, "Gameplay_Region_1" (ten levels, their cars, props and
// panels), against the least it could cost: parsing its JSON text. The load reads the file, parses
// it, builds the objects and components with the game's types, resolves references and wakes
// everything. Both run in one loop, alternating, so the ratio compares like with like; the goal is
// load <= 2x parse, reported as `load_over_parse`.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/Debug.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneLoader.h"
#include "game/state/GameConstants.h"

namespace {

using namespace engine;

constexpr const char* kScene = "Gameplay_Region_1";

std::string SceneText() {
    std::ifstream in(Content::ScenePath(kScene), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void RegionLoadOverParse(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Content::SetRoot(DIRTBIKE_CONTENT_DIR);
    Debug::SetEcho(false);
    const std::string text = SceneText();
    if (text.empty()) return state.SkipWithError("no region scene");
    double parse = 0, load = 0;
    for (auto _ : state) {
        Random::InitState(1);
        GameConstants::Reset();
        World world;
        Scene* scene = world.CreateScene("Bench");
        auto t0 = Clock::now();
        Json doc = Json::parse(text);
        benchmark::DoNotOptimize(doc);
        auto t1 = Clock::now();
        LoadResult r = SceneLoader::LoadScene(kScene, *scene);
        auto t2 = Clock::now();
        if (!r.ok) return state.SkipWithError("the region scene did not load");
        parse += std::chrono::duration<double>(t1 - t0).count();
        load += std::chrono::duration<double>(t2 - t1).count();
        state.PauseTiming();
        world.UnloadScene(scene);
        state.ResumeTiming();
    }
    state.counters["load_over_parse"] = load / parse;
    state.counters["parse_ms"] = parse * 1e3 / static_cast<double>(state.iterations());
    state.counters["load_ms"] = load * 1e3 / static_cast<double>(state.iterations());
}
BENCHMARK(RegionLoadOverParse)->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
