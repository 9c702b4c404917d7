// Health on a target that launchers shoot at. Each hit takes its damage off `health` and is
// reported to the DamageListener components on the same object; when the health falls to 0 or
// below, the receiver shows its death effect, tells the listeners, and removes its vehicle (the
// topmost object with a Rigidbody above it, or its own object).
//
// A hit is ignored while the health is already below 0, and once the receiver has died (removal
// waits for the end of the frame, so a second round in the same frame must not kill it twice), or
// while the receiver is not active and enabled.
//
// Launchers find their targets among the enabled receivers (Active()), so aiming never searches
// the scene.
#pragma once

#include <vector>

#include "engine/core/World.h"

namespace sdk {

class DamageReceiver : public engine::Behaviour {
    REFLECT_TYPE(DamageReceiver)
  public:
    float health = 100.f;
    // Copied at the receiver's place when it dies, and destroyed deathEffectLifetime seconds
    // later. Without one a plain burst of fire-coloured particles is shown.
    engine::Handle<engine::GameObject> deathEffect;
    float deathEffectLifetime = 3.f;
    // Remove the vehicle when the health runs out.
    bool removeOnDeath = true;
    // The point launchers aim at, in the object's own axes.
    engine::Vector3 aimOffset{0.f, 0.5f, 0.f};

    // Applies one hit; false when it was ignored.
    bool TakeDamage(float damage);
    bool isDead() const { return dead_; }
    engine::Vector3 AimPoint() const;

    static const std::vector<DamageReceiver*>& Active();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void Die();
    // The death effect, made ready at Start so that dying allocates nothing.
    engine::Handle<engine::GameObject> effect_;
    bool dead_ = false;
};

}  // namespace sdk
