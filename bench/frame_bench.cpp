// Frame cost of idle behaviours: what the loop itself costs per component per frame, against a
// plain loop of virtual calls over the same number of objects (the least any loop could do).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/World.h"

namespace {
class Idle : public engine::Behaviour {
    DIRTBIKE_TYPE(Idle)
};

constexpr int kComponents = 10000;

void FrameWithIdleComponents(benchmark::State& state) {
    engine::World world;
    world.CreateScene("Bench");
    for (int i = 0; i < kComponents; ++i) engine::GameObject::Create("Idle")->AddComponent<Idle>();
    world.Frame(1.f / 60.f);  // Start everything
    for (auto _ : state) world.Frame(1.f / 60.f);
    state.counters["ns_per_component_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kComponents,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(FrameWithIdleComponents)->Unit(benchmark::kMicrosecond);

// Baseline: three virtual calls per object per frame and nothing else.
struct Plain {
    virtual ~Plain() = default;
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
};
void PlainVirtualLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<Plain>> items;
    for (int i = 0; i < kComponents; ++i) items.push_back(std::make_unique<Plain>());
    for (auto _ : state) {
        for (auto& p : items) p->FixedUpdate();
        for (auto& p : items) p->Update();
        for (auto& p : items) p->LateUpdate();
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_component_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kComponents,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(PlainVirtualLoop)->Unit(benchmark::kMicrosecond);
}  // namespace

DIRTBIKE_REGISTER(Idle) {
    t.Base<engine::Behaviour>();
}
