// Cost of loading a scene file against the least it could cost: parsing its JSON text. The full
// load reads the file, parses it, builds objects and components, resolves references and wakes
// everything. The goal is load <= 3x parse, reported as `load_over_parse` in one run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/platform/Debug.h"
#include "engine/scene/SceneLoader.h"

namespace {

class BenchPart : public engine::Behaviour {
    REFLECT_TYPE(BenchPart)
  public:
    int count = 0;
    float speed = 0;
    std::string label;
    engine::Vector3 offset;
    engine::Handle<engine::GameObject> target;
    int awakes = 0;
    void Awake() override { ++awakes; }
};

constexpr int kObjects = 2000;

// 2,000 objects: every fourth is the child of the one before it; each has a transform and a
// BenchPart whose reference points at an object made earlier (by path) or later (by id).
std::string SceneText() {
    std::ostringstream s;
    s << "{\"objects\": [\n";
    bool firstRoot = true;
    for (int i = 0; i < kObjects; i += 4) {
        auto object = [&](int k, const std::string& path) {
            std::string ref = k % 2 ? "{\"ref\": \"" + path + "\"}"
                                    : "{\"ref\": \"#o" + std::to_string((k + 7) % kObjects) + "\"}";
            s << "{\"name\": \"Obj" << k << "\", \"id\": \"o" << k << "\", \"position\": [" << k
              << ", 1.5, -2], "
              << "\"rotation\": [0, " << (k % 360)
              << ", 0], \"scale\": [1, 1, 1], \"components\": [{\"type\": "
              << "\"BenchPart\", \"count\": " << k << ", \"speed\": " << k * 0.5
              << ", \"label\": \"part " << k << "\", \"offset\": [0.5, 0, 1], \"target\": " << ref
              << "}]";
        };
        for (int k = i; k < i + 3; ++k) {
            if (!firstRoot) s << ",\n";
            firstRoot = false;
            std::string earlier = k == 0 ? "Obj0" : "Obj" + std::to_string(k - 1);
            object(k, earlier);
            if (k == i + 2) {
                s << ", \"children\": [";
                object(k + 1, "Obj" + std::to_string(k) + "/Obj" + std::to_string(k + 1));
                s << "}]";
            }
            s << "}";
        }
    }
    s << "\n]}\n";
    return s.str();
}

struct SceneFile {
    std::filesystem::path path;
    std::string text;
    SceneFile() {
        text = SceneText();
        path = std::filesystem::temp_directory_path() /
               ("dirtbike-scene-bench-" + std::to_string(getpid()) + ".scene.json");
        std::ofstream(path, std::ios::binary) << text;
        engine::Debug::SetEcho(false);
    }
    ~SceneFile() {
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
};
SceneFile& File() {
    static SceneFile f;
    return f;
}

// One load; false when the generated file did not load cleanly.
bool LoadOnce(engine::Scene*& scene) {
    engine::LoadResult r = engine::SceneLoader::LoadFile(File().path, *scene);
    return r.ok && r.roots.size() == kObjects / 4 * 3;
}

void Reset(engine::World& world, engine::Scene*& scene) {
    world.UnloadScene(scene);
    scene = world.CreateScene("Bench");
}

void RawParse(benchmark::State& state) {
    const std::string& text = File().text;
    for (auto _ : state) {
        engine::Json doc = engine::Json::parse(text);
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(RawParse)->Unit(benchmark::kMillisecond);

void FullLoad(benchmark::State& state) {
    engine::World world;
    engine::Scene* scene = world.CreateScene("Bench");
    for (auto _ : state) {
        if (!LoadOnce(scene)) {
            state.SkipWithError("the generated scene did not load");
            break;
        }
        state.PauseTiming();
        Reset(world, scene);
        state.ResumeTiming();
    }
}
BENCHMARK(FullLoad)->Unit(benchmark::kMillisecond);

// Both in one loop, alternating, so the ratio compares like with like.
void LoadOverParse(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    engine::World world;
    engine::Scene* scene = world.CreateScene("Bench");
    const std::string& text = File().text;
    double parse = 0, load = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        engine::Json doc = engine::Json::parse(text);
        benchmark::DoNotOptimize(doc);
        auto t1 = Clock::now();
        if (!LoadOnce(scene)) {
            state.SkipWithError("the generated scene did not load");
            break;
        }
        auto t2 = Clock::now();
        parse += std::chrono::duration<double>(t1 - t0).count();
        load += std::chrono::duration<double>(t2 - t1).count();
        state.PauseTiming();
        Reset(world, scene);
        state.ResumeTiming();
    }
    if (parse > 0) {
        state.counters["load_over_parse"] = load / parse;
        state.counters["parse_ms"] = parse * 1e3 / static_cast<double>(state.iterations());
        state.counters["load_ms"] = load * 1e3 / static_cast<double>(state.iterations());
    }
}
BENCHMARK(LoadOverParse)->Unit(benchmark::kMillisecond);

}  // namespace

REGISTER_TYPE(BenchPart) {
    t.Base<engine::Behaviour>();
    t.Field("count", &BenchPart::count);
    t.Field("speed", &BenchPart::speed);
    t.Field("label", &BenchPart::label);
    t.Field("offset", &BenchPart::offset);
    t.Field("target", &BenchPart::target);
}
