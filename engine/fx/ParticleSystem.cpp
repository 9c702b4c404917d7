/*
 * Moves a system's particles through time and draws new ones from the system's own random
 * generator. FrameStep and Simulate both feed Advance, which cuts the time into short pieces for
 * Step. Step moves the live particles, drops the expired ones, then lets EmitSpan work out the
 * births and Spawn place them. playing_, emitting_ and paused_ carry the state between calls:
 * FrameStep respects a pause, while Simulate lifts it. Controls taking withChildren go through
 * ForFamily. Prepare registers with ParticleSimulation, and OnDestroy undoes that.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/fx/ParticleSimulation.h"

namespace engine {

REGISTER_TYPE(ParticleSystem) {
    t.Base<Behaviour>();
    // Just these settings are reflected, so a copy made by World::Instantiate gets them but starts
    // without the original's live particles or play state.
    FIELDS(main, emission, shape, randomSeed);
    // The Op wrappers fix the arguments: Play, Stop, Clear and Simulate reach children, and Stop
    // lets live particles finish.
    t.Op("Play", &ParticleSystem::PlayOp);
    t.Op("Stop", &ParticleSystem::StopOp);
    t.Op("Clear", &ParticleSystem::ClearOp);
    t.Op("Simulate", &ParticleSystem::SimulateOp);
    t.Op("Emit", &ParticleSystem::Emit);
    t.Op("isPlaying", &ParticleSystem::isPlaying);
    t.Op("isEmitting", &ParticleSystem::isEmitting);
    t.Op("isPaused", &ParticleSystem::isPaused);
    t.Op("particleCount", &ParticleSystem::particleCount);
}

namespace {
constexpr float kGravity = 9.81f;
// The shortest cycle simulated: one step, so a step wraps the cycle at most once.
constexpr float kMinDuration = ParticleSystem::kMaxStep;
}  // namespace

// This system gets f even when its object is inactive; below it, an inactive object cuts off its
// whole branch. The walk iterates the child and component lists directly, so f must not change
// either.
template <class F>
void ParticleSystem::ForFamily(bool withChildren, F&& f) {
    f(*this);
    if (!withChildren) return;
    // Depth first through active objects, without building a list (effects stepped every frame
    // on unscaled time must not allocate).
    struct Walk {
        static void Below(Transform* t, F& fn) {
            for (Transform* c : t->children()) {
                GameObject* go = c->gameObject();
                if (!go->activeInHierarchy() || go->isDestroyed()) continue;
                for (const auto& comp : go->components())
                    if (auto* ps = dynamic_cast<ParticleSystem*>(comp.get());
                        ps && !ps->isDestroyed())
                        fn(*ps);
                Below(c, fn);
            }
        }
    };
    Walk::Below(transform(), f);
}

// Never negative, which the casts to size_t depend on: -5 gives 0, and 50000 gives 10000.
int ParticleSystem::Capacity() const {
    return std::clamp(main.maxParticles, 0, kParticleCap);
}

float ParticleSystem::NextFloat() {
    if (!seeded_) {
        // Xorshift never leaves zero, so a zero seed is replaced. Seeding waits for the first
        // draw, so a randomSeed set after a restart still counts.
        rng_ = randomSeed != 0 ? randomSeed : 0x2545F491u;
        seeded_ = true;
    }
    // xorshift32: small, fast and the same everywhere.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits over 2^24 fit a float exactly and stay below 1: the largest result is
    // 16777215 / 16777216.
    return static_cast<float>(rng_ >> 8) / 16777216.f;
}

void ParticleSystem::Restart() {
    particles_.clear();
    RestartCycle();
}

void ParticleSystem::RestartCycle() {
    // Made at Awake; again only when maxParticles was raised since.
    particles_.reserve(static_cast<size_t>(Capacity()));
    playing_ = emitting_ = true;
    paused_ = false;
    time_ = 0.f;
    delay_ = main.startDelay > 0.f ? main.startDelay : 0.f;
    emitCarry_ = 0;
    seeded_ = false;  // a restart repeats the same particles
}

// A paused system resumes where it was, and a playing one is left alone. A one-shot whose last
// particles are still alive counts as playing, so it does not start over yet.
void ParticleSystem::Play(bool withChildren) {
    ForFamily(withChildren, [](ParticleSystem& ps) {
        if (ps.paused_) {
            ps.paused_ = false;
            return;
        }
        if (ps.playing_) return;
        // Live particles from before a Stop keep going, as many as fit; the cycle starts over.
        if (static_cast<int>(ps.particles_.size()) > ps.Capacity())
            ps.particles_.resize(static_cast<size_t>(ps.Capacity()));
        ps.RestartCycle();
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior stopBehavior) {
    ForFamily(withChildren, [stopBehavior](ParticleSystem& ps) {
        ps.playing_ = ps.emitting_ = ps.paused_ = false;
        if (stopBehavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps.particles_.clear();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForFamily(withChildren, [](ParticleSystem& ps) {
        // An idle system must not be marked paused: the next Play would merely lift the pause and
        // start nothing.
        if (ps.playing_ || !ps.particles_.empty()) ps.paused_ = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForFamily(withChildren, [](ParticleSystem& ps) { ps.particles_.clear(); });
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    ForFamily(withChildren, [t, restart](ParticleSystem& ps) {
        if (restart) ps.Restart();
        ps.paused_ = false;
        ps.Advance(t);
    });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    bool alive = false;
    // The cast is needed because ForFamily is not const; the lambda just reads. A system still
    // emitting counts as alive even with no particles yet.
    const_cast<ParticleSystem*>(this)->ForFamily(withChildren, [&alive](ParticleSystem& ps) {
        if (!ps.particles_.empty() || ps.emitting_) alive = true;
    });
    return alive;
}

// Works whatever the emission settings or play state; particles beyond the capacity are dropped.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn(0.f);
}

void ParticleSystem::FrameStep(float scaledDt, float unscaledDt) {
    // A stopped system is still stepped while it has live particles, so they can finish.
    if (paused_ || (!playing_ && particles_.empty())) return;
    Advance(main.useUnscaledTime ? unscaledDt : scaledDt);
}

void ParticleSystem::Advance(float dt) {
    dt *= main.simulationSpeed;
    // A dt of 0.05 gives one step of 1/30 and one of about 0.0167. The small threshold keeps a
    // rounding remainder from costing a step, and zero or negative time does nothing.
    while (dt > 1e-7f) {
        float s = dt < kMaxStep ? dt : kMaxStep;
        Step(s);
        dt -= s;
    }
}

void ParticleSystem::Spawn(float age) {
    // A full system drops the newcomer rather than an old particle, and does so before any random
    // draw.
    if (static_cast<int>(particles_.size()) >= Capacity()) return;
    Vector3 pos, dir{0, 0, 1};
    if (shape.enabled) {
        switch (shape.shapeType) {
            case ParticleSystemShapeType::Sphere:
            case ParticleSystemShapeType::Hemisphere: {
                // A uniform z with a uniform angle spreads directions evenly over the sphere. r is
                // the circle's radius at that height: z = 0.6 gives r = 0.8. The max keeps
                // rounding from sending a negative number to sqrt.
                float z = 2.f * NextFloat() - 1.f, phi = 2.f * Mathf::PI * NextFloat();
                float r = std::sqrt(std::max(0.f, 1.f - z * z));
                dir = {r * std::cos(phi), r * std::sin(phi), z};
                if (shape.shapeType == ParticleSystemShapeType::Hemisphere)
                    dir.z = std::fabs(dir.z);
                pos = dir * (shape.radius * NextFloat());
                break;
            }
            case ParticleSystemShapeType::Cone: {
                // From a disc of `radius`, leaning out by up to `angle` towards the rim.
                float d = std::sqrt(NextFloat()), phi = 2.f * Mathf::PI * NextFloat();
                // The square root spreads points evenly over the disc. A draw of 0.25 gives d =
                // 0.5: half way to the rim, leaning 12.5 degrees for an angle of 25.
                float theta = shape.angle * Mathf::Deg2Rad * d;
                pos = {shape.radius * d * std::cos(phi), shape.radius * d * std::sin(phi), 0.f};
                dir = {std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi),
                       std::cos(theta)};
                break;
            }
            case ParticleSystemShapeType::Box:
                // Centred on the origin: a scale of 4 spans -2 to 2. Braces evaluate left to
                // right, which keeps the order of draws fixed.
                pos = {(NextFloat() - 0.5f) * shape.scale.x, (NextFloat() - 0.5f) * shape.scale.y,
                       (NextFloat() - 0.5f) * shape.scale.z};
                break;
        }
    }
    Particle p;
    p.velocity = dir * main.startSpeed;
    p.position = pos;
    // Converted once at birth, so particles in World space do not follow the system when it moves
    // later.
    if (main.simulationSpace == ParticleSystemSimulationSpace::World) {
        p.position = transform()->TransformPoint(pos);
        p.velocity = transform()->TransformDirection(p.velocity);
    }
    p.color = main.startColor;
    p.size = main.startSize;
    p.lifetime = main.startLifetime > 0.f ? main.startLifetime : 0.f;
    p.age = 0.f;
    // Born part way through the step: catch up on the time already lived.
    if (age > 0.f) {
        // It would have died before the step ended, so it is never stored.
        if (age >= p.lifetime) return;
        p.age = age;
        p.velocity.y -= kGravity * main.gravityModifier * age;
        p.position += p.velocity * age;
    }
    particles_.push_back(p);
}

void ParticleSystem::EmitSpan(float from, float to, float stepEnd) {
    float span = to - from;
    if (span <= 0.f || !emission.enabled) return;
    if (emission.rateOverTime > 0.f) {
        // The carry keeps the fraction of a particle between spans. A rate of 10 over 0.025
        // seconds adds 0.25, so about every fourth span yields one.
        emitCarry_ += static_cast<double>(emission.rateOverTime) * span;
        int n = static_cast<int>(std::floor(emitCarry_));
        emitCarry_ -= n;
        // Spread evenly over the span: the k-th was born (k + 0.5) / n of the way in.
        for (int k = 0; k < n; ++k)
            Spawn(stepEnd - (from + span * (static_cast<float>(k) + 0.5f) / static_cast<float>(n)));
    }
    // The span includes its start but not its end, so a burst on the border of two spans fires
    // once.
    for (const ParticleBurst& b : emission.bursts)
        if (b.time >= from && b.time < to)
            for (int k = 0; k < b.count; ++k) Spawn(stepEnd - b.time);
}

// Existing particles move before new ones are born, because Spawn has already brought a newborn up
// to the end of the step. Removing the expired first also frees room under the capacity.
void ParticleSystem::Step(float dt) {
    const float g = kGravity * main.gravityModifier;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= g * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        float e = dt;
        if (delay_ > 0.f) {
            // With 0.02 of delay left, a step of 0.03 spends 0.02 waiting and emits over the last
            // 0.01.
            float used = e < delay_ ? e : delay_;
            delay_ -= used;
            e -= used;
        }
        // Spans are laid out on the cycle's clock; a particle's age counts back from where the
        // step ends on that clock. Steps are shorter than a cycle, so a step wraps at most once.
        const float duration = main.duration > kMinDuration ? main.duration : kMinDuration;
        float to = time_ + e;
        if (e <= 0.f) {
            // Still waiting out the start delay.
        } else if (to < duration) {
            EmitSpan(time_, to, to);
            time_ = to;
        } else {
            float rest = to - duration;
            // The step's end lies past the cycle's here. With a duration of 5, time_ 4.99 and e
            // 0.03, `to` is 5.02, so a birth at 4.995 gets age 0.025; the next cycle then covers 0
            // to 0.02.
            EmitSpan(time_, duration, to);
            if (!main.loop) {
                time_ = duration;
                emitting_ = false;
            } else {
                // Matters when duration is lowered during play: time_ 4 with a new duration of 1
                // leaves a rest above 3, which is brought back into the cycle.
                rest = std::fmod(rest, duration);
                EmitSpan(0.f, rest, rest);
                time_ = rest;
            }
        }
    }
    // playing_ outlasts emitting_ until the last particle dies.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Prepare() {
    // The storage of every particle the system may hold, so playing it (an explosion) allocates
    // nothing.
    particles_.reserve(static_cast<size_t>(Capacity()));
    // May be called again, as when Awake follows an early Prepare; known_ keeps the registration
    // single and matched by one Forgotten.
    if (known_) return;
    known_ = true;
    ParticleSimulation::Of(*this).Known(this);
}

void ParticleSystem::Awake() {
    Prepare();
}

void ParticleSystem::OnDestroy() {
    if (known_) ParticleSimulation::Of(*this).Forgotten(this);
    known_ = false;
}

void ParticleSystem::OnEnable() {
    ParticleSimulation::Of(*this).Add(this);
    // Children are left out, since each system follows its own playOnAwake when it is enabled.
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    // Clears playing_ and paused_ as well, so a Play on the next enabling starts a fresh cycle.
    Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    ParticleSimulation::Of(*this).Remove(this);
}

}  // namespace engine
