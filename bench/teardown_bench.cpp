// Cost of tearing a scene down, per object, as the scene grows: a scene of N objects is unloaded
// (OnDisable and OnDestroy of every behaviour, children first, then everything freed). Objects
// come in families, a root with nine children, so both the roots' scene list and big sibling
// lists are exercised; each object carries two behaviours, one with callbacks of the frame.
// Scenes of 1,000, 10,000 and 50,000 objects are built and torn down in turn in the same loop;
// `per_object_ratio` is the time per object at 50,000 over the time per object at 1,000 (goal:
// flat, about 1; the building is not timed).
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>

#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace {

class Ticking : public engine::Behaviour {
    REFLECT_TYPE(Ticking)
  public:
    int ticks = 0;
    void Update() override { ++ticks; }
    void OnDestroy() override { ++ticks; }
};
class Quiet : public engine::Behaviour {
    REFLECT_TYPE(Quiet)
};

constexpr std::array<int, 3> kSizes{1000, 10000, 50000};

engine::Scene* Build(engine::World& world, int objects) {
    engine::Scene* scene = world.CreateScene("Teardown");
    world.SetActiveScene(scene);
    engine::Transform* root = nullptr;
    for (int i = 0; i < objects; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Part");
        go->AddComponent<Ticking>();
        go->AddComponent<Quiet>();
        if (i % 10 == 0)
            root = go->transform();
        else
            go->transform()->SetParent(root, false);
    }
    world.Frame(1.f / 60.f);  // everything started and listed, as a played scene is
    return scene;
}

void SceneTeardownPerObject(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    std::array<Clock::duration, kSizes.size()> spent{};
    for (auto _ : state) {
        for (size_t i = 0; i < kSizes.size(); ++i) {
            engine::World world;
            engine::Scene* scene = Build(world, kSizes[i]);
            auto t0 = Clock::now();
            world.UnloadScene(scene);
            spent[i] += Clock::now() - t0;
        }
    }
    auto perObject = [&](size_t i) {
        return std::chrono::duration<double, std::nano>(spent[i]).count() /
               (static_cast<double>(state.iterations()) * kSizes[i]);
    };
    for (size_t i = 0; i < kSizes.size(); ++i)
        state.counters["ns_per_object_" + std::to_string(kSizes[i])] = perObject(i);
    state.counters["per_object_ratio"] = perObject(kSizes.size() - 1) / perObject(0);
}
BENCHMARK(SceneTeardownPerObject)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

REGISTER_TYPE(Ticking) {
    t.Base<engine::Behaviour>();
}
REGISTER_TYPE(Quiet) {
    t.Base<engine::Behaviour>();
}
