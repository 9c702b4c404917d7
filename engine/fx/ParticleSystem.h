// Particles as points a front end billboards: emitted at a rate and in bursts, aging and dying by
// their lifetime, moved by speed and gravity. Deterministic: each system draws from its own
// generator seeded by randomSeed, never from the game's, so effects cannot shift gameplay.
//
// Simulation runs at frame end on game time (unscaled for main.useUnscaledTime), in steps of at
// most kMaxStep, so one long Simulate gives what many frames would.
//
// Play/Stop/Pause/Clear/Simulate reach the particle systems below this one when withChildren is
// set. Stop lets live particles finish unless told to clear; isPlaying reads false from Stop on.
// A non-looping system stops emitting after its duration and stops playing once its last particle
// dies. Simulate never leaves a system paused (a pause menu that steps effects on unscaled time
// resumes cleanly).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/fx/ParticleModules.h"

namespace engine {

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };
REFLECT_ENUM(ParticleSystemStopBehavior, StopEmittingAndClear, StopEmitting)

struct Particle {
    Vector3 position;  // world space, or the system's own space for a Local simulation
    Vector3 velocity;
    Color color;
    float size = 1.f;
    float age = 0.f;
    float lifetime = 1.f;
};

class ParticleSystem : public Behaviour {
    REFLECT_TYPE(ParticleSystem)
  public:
    // Whatever main.maxParticles says, no system holds more than this.
    static constexpr int kParticleCap = 10000;
    static constexpr float kMaxStep = 1.f / 30.f;

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    uint32_t randomSeed = 0;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior stopBehavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Moves the system on by `t` seconds as frames would (children too); with `restart` it first
    // clears and starts from the beginning of its cycle. A system that is not playing only ages
    // its live particles, unless restarted.
    void Simulate(float t, bool withChildren = true, bool restart = false);
    void Emit(int count);
    // Makes the system's room now, as Awake does: storage for every particle it may hold and its
    // place in the simulation. A system built on an object that wakes later (an effect waiting
    // for its moment) is prepared when it is built, so waking it allocates nothing.
    void Prepare();

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_ && particles_.empty(); }
    // Live particles here, or here and below.
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current cycle.
    float time() const { return time_; }

    // The frame-end step (called by the particle simulation system).
    void FrameStep(float scaledDt, float unscaledDt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void Advance(float dt);
    void Step(float dt);
    void Spawn(float age);
    int Capacity() const;
    float NextFloat();
    // Runs f on this system and, with children, on every active system below it, depth first.
    template <class F>
    void ForFamily(bool withChildren, F&& f);
    // Clears and starts the cycle over; RestartCycle starts it over keeping live particles.
    void Restart();
    void RestartCycle();
    void EmitSpan(float from, float to, float stepEnd);
    void PlayOp() { Play(true); }
    void StopOp() { Stop(true); }
    void ClearOp() { Clear(true); }
    void SimulateOp(float t) { Simulate(t, true, false); }

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
    float time_ = 0.f;
    float delay_ = 0.f;
    double emitCarry_ = 0;
    uint32_t rng_ = 0;
    bool seeded_ = false;
    bool known_ = false;
};

}  // namespace engine
