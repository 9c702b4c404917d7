// Frame cost of idle behaviours: what the loop itself costs per component per frame, against a
// plain loop of virtual calls over the same number of objects (the least any loop could do).
//
// The baseline's objects are of two classes made through a factory the compiler cannot see
// through, and each call writes its object, so the calls can be neither devirtualised nor dropped.
// Both loops run in the same benchmark, frame by frame in turn, so `ratio` (engine / baseline)
// compares like with like on a busy machine.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace {
class Idle : public engine::Behaviour {
    REFLECT_TYPE(Idle)
};

constexpr int kComponents = 10000;

struct Plain {
    virtual ~Plain() = default;
    virtual void FixedUpdate() = 0;
    virtual void Update() = 0;
    virtual void LateUpdate() = 0;
    int ticks = 0;
};
struct PlainA final : Plain {
    void FixedUpdate() override { ++ticks; }
    void Update() override { ++ticks; }
    void LateUpdate() override { ++ticks; }
};
struct PlainB final : Plain {
    void FixedUpdate() override { ticks += 2; }
    void Update() override { ticks += 2; }
    void LateUpdate() override { ticks += 2; }
};

std::unique_ptr<Plain> MakeA() {
    return std::make_unique<PlainA>();
}
std::unique_ptr<Plain> MakeB() {
    return std::make_unique<PlainB>();
}

void FrameWithIdleComponents(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    engine::World world;
    world.CreateScene("Bench");
    for (int i = 0; i < kComponents; ++i) engine::GameObject::Create("Idle")->AddComponent<Idle>();
    world.Frame(1.f / 60.f);  // Start everything

    auto(*makeA)() = &MakeA;
    auto(*makeB)() = &MakeB;
    benchmark::DoNotOptimize(makeA);
    benchmark::DoNotOptimize(makeB);
    std::vector<std::unique_ptr<Plain>> items;
    for (int i = 0; i < kComponents; ++i) items.push_back(i % 2 ? makeB() : makeA());

    Clock::duration engineTime{}, plainTime{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        world.Frame(1.f / 60.f);
        auto t1 = Clock::now();
        for (auto& p : items) p->FixedUpdate();
        for (auto& p : items) p->Update();
        for (auto& p : items) p->LateUpdate();
        benchmark::ClobberMemory();
        auto t2 = Clock::now();
        engineTime += t1 - t0;
        plainTime += t2 - t1;
    }
    long long ticks = 0;
    for (auto& p : items) ticks += p->ticks;
    benchmark::DoNotOptimize(ticks);
    auto perCall = [&](Clock::duration d) {
        return std::chrono::duration<double, std::nano>(d).count() /
               (static_cast<double>(state.iterations()) * kComponents);
    };
    state.counters["engine_ns_per_component_frame"] = perCall(engineTime);
    state.counters["baseline_ns_per_component_frame"] = perCall(plainTime);
    state.counters["ratio"] = perCall(engineTime) / perCall(plainTime);
}
BENCHMARK(FrameWithIdleComponents)->Unit(benchmark::kMicrosecond);
}  // namespace

REGISTER_TYPE(Idle) {
    t.Base<engine::Behaviour>();
}
