// One-shot effects in steady state: the sound manager hands out idle, pooled or (rarely) new
// sources, so after warm-up a PlaySoundSFX call should not touch the heap at all.
//
// Global operator new is replaced in this program and counts while a call is being measured.
// Counters: `allocs` = heap allocations inside the measured calls (goal 0), `frame_allocs` =
// allocations in the frames between calls (engine and routines; for information),
// `warmup_allocs` = what the warm-up cost while sources grew. The baseline
// plays the same one-shots straight on one audio source, in the same run; the times are of the
// calls alone (manual timing), the frames between them are not timed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "game/audio/SFX_Sounds.h"
#include "game/audio/SoundManager.h"

namespace {
bool g_counting = false;
long g_allocs = 0;

void* Allocate(std::size_t n) {
    if (g_counting) ++g_allocs;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* AllocateAligned(std::size_t n, std::align_val_t a) {
    if (g_counting) ++g_allocs;
    std::size_t align = static_cast<std::size_t>(a);
    std::size_t size = (n + align - 1) / align * align;
    if (void* p = std::aligned_alloc(align, size ? size : align)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) {
    return Allocate(n);
}
void* operator new[](std::size_t n) {
    return Allocate(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return Allocate(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return Allocate(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t n, std::align_val_t a) {
    return AllocateAligned(n, a);
}
void* operator new[](std::size_t n, std::align_val_t a) {
    return AllocateAligned(n, a);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace {
constexpr float kFrame = 1.f / 60.f;
constexpr int kCalls = 10000;

std::shared_ptr<engine::AudioClip> Clip(const char* name, float seconds) {
    return engine::AudioClip::Create(
        name, std::vector<float>(static_cast<size_t>(seconds * 8000), 0.f), 1, 8000);
}

// The sound mix of a busy screen: a click every frame, a longer crash every tenth, so sources
// grow past the permanent ones, go back to the pool and come out of it again.
struct Rig {
    engine::World world;
    std::shared_ptr<SFX_Sounds> catalogue = std::make_shared<SFX_Sounds>();
    SoundManager* manager = nullptr;
    engine::AudioSource* direct = nullptr;
    int call = 0;

    Rig() {
        world.CreateScene("Menu", 1);
        catalogue->ButtonClip = Clip("ButtonClip", 0.08f);
        catalogue->DefaultMainMenuSound = Clip("DefaultMainMenuSound", 9.f);
        catalogue->crashSounds = {Clip("crash1", 1.f)};
        engine::GameObject* go = engine::GameObject::Create("Manager");
        go->SetActive(false);
        manager = go->AddComponent<SoundManager>();
        manager->SFX_spounds = catalogue;
        go->SetActive(true);
        direct = engine::GameObject::Create("Direct")->AddComponent<engine::AudioSource>();
    }
    const std::shared_ptr<engine::AudioClip>& Next() {
        return (call++ % 10 == 0) ? catalogue->crashSounds[0] : catalogue->ButtonClip;
    }
    // Long enough for several housekeeping passes and pool round trips.
    void WarmUp(bool throughManager) {
        for (int i = 0; i < 60 * 40; ++i) {
            if (throughManager)
                manager->PlaySoundSFX(Next());
            else
                direct->PlayOneShot(Next());
            world.Frame(kFrame);
        }
    }
};

template <bool ThroughManager>
void OneShots(benchmark::State& state) {
    Rig rig;
    // Counted too, to show the counter sees what growth costs (sources, children, lists).
    g_allocs = 0;
    g_counting = true;
    rig.WarmUp(ThroughManager);
    g_counting = false;
    const long warmUpAllocs = g_allocs;
    long callAllocs = 0, frameAllocs = 0;
    for (auto _ : state) {
        const auto& clip = rig.Next();
        g_allocs = 0;
        g_counting = true;
        auto start = std::chrono::steady_clock::now();
        if constexpr (ThroughManager)
            rig.manager->PlaySoundSFX(clip);
        else
            rig.direct->PlayOneShot(clip);
        auto end = std::chrono::steady_clock::now();
        g_counting = false;
        callAllocs += g_allocs;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());

        g_allocs = 0;
        g_counting = true;
        rig.world.Frame(kFrame);
        g_counting = false;
        frameAllocs += g_allocs;
    }
    state.counters["allocs"] = static_cast<double>(callAllocs);
    state.counters["frame_allocs"] = static_cast<double>(frameAllocs);
    state.counters["warmup_allocs"] = static_cast<double>(warmUpAllocs);
    state.counters["effects_sources"] = rig.manager->EffectsSourceCount();
    state.counters["pooled"] = rig.manager->PoolSourceCount();
}
}  // namespace

BENCHMARK(OneShots<false>)->Name("BaselineDirectPlayOneShot")->Iterations(kCalls)->UseManualTime();
BENCHMARK(OneShots<true>)->Name("PlaySoundSFX")->Iterations(kCalls)->UseManualTime();
