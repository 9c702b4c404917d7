// A gun that fires on its own: while it is enabled, has ammunition and sees a target, it fires at
// the nearest enabled DamageReceiver whose object carries `targetTag` and that lies within `range`
// and inside the forward cone (`coneAngle` either side of the muzzle's forward axis) with nothing
// in the way, `fireRate` rounds a second, one round of ammunition each. It leads a moving target.
//
// Rounds travel at projectileSpeed; each physics step a round casts a ray over the distance it
// moves (triggers and the shooter's own body are passed through) and stops at the first thing it
// meets, hurting it when it has a receiver. Rounds fall away after `range`. Rounds in flight come
// from a pool of poolSize made at Start (or earlier by Prepare), so firing allocates nothing;
// while all are in flight the launcher waits.
//
// Each round draws a tracer (a line renderer) and each shot a muzzle flash: the particle system
// `muzzleFlash`, or one the launcher makes at the muzzle when none is set.
#pragma once

#include <string>
#include <vector>

#include "engine/core/World.h"

namespace engine {
class LineRenderer;
class ParticleSystem;
class Rigidbody;
}  // namespace engine

namespace sdk {

class DamageReceiver;

class WeaponLauncher : public engine::Behaviour {
    REFLECT_TYPE(WeaponLauncher)
  public:
    int ammunition = 0;
    float fireRate = 6.f;           // rounds per second
    float range = 60.f;             // metres
    float coneAngle = 20.f;         // degrees either side of the muzzle's forward axis
    float damage = 10.f;            // per round
    float projectileSpeed = 150.f;  // m/s
    std::string targetTag = "Enemy";
    // Where rounds leave, along its forward axis; the launcher's own object when unset.
    engine::Handle<engine::Transform> muzzle;
    engine::Handle<engine::ParticleSystem> muzzleFlash;
    engine::Color tracerColor{1.f, 0.85f, 0.3f, 1.f};
    float tracerLength = 6.f;
    float tracerWidth = 0.18f;
    int poolSize = 12;

    void AddAmmunition(int rounds);
    // The receiver the launcher would fire at now, or null.
    DamageReceiver* FindTarget() const;
    int roundsInFlight() const;
    int shotsFired() const { return shotsFired_; }
    // Makes the round pool (with its tracers) and the muzzle flash now, as Start would: a gun
    // that waits switched off for its race has them made when the level wakes, so handing it out
    // allocates nothing. Once made, they stay.
    void Prepare();

    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;

  private:
    struct Round {
        engine::Vector3 position, direction;
        float travelled = 0.f;
        bool live = false;
        engine::LineRenderer* tracer = nullptr;
    };
    engine::Transform* Muzzle() const;
    bool Visible(const DamageReceiver& r, engine::Vector3 from, engine::Vector3 to) const;
    void Fire(DamageReceiver& target);
    void Advance(Round& r, float dt);
    void End(Round& r);
    void MakeFlash();

    std::vector<Round> rounds_;
    engine::Rigidbody* ownBody_ = nullptr;
    float cooldown_ = 0.f;
    int shotsFired_ = 0;
};

}  // namespace sdk
