/*
 * Takes hits off a target's health, reports them to the listeners beside it and ends in Die once
 * the health is used up. Enabled receivers sit in one shared list, filled by OnEnable and emptied
 * by OnDisable and OnDestroy, from which launchers choose targets. Start prepares the death effect
 * inactive, Die moves it into place and switches it on, and OnDestroy discards it if it was not
 * used.
 */
#include "sdk/weapons/DamageReceiver.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "sdk/weapons/DamageListener.h"

using namespace engine;

namespace sdk {

namespace {

std::vector<DamageReceiver*>& Enabled() {
    static std::vector<DamageReceiver*> list;
    return list;
}

// A short burst of fire-coloured particles, for receivers without an effect of their own.
GameObject* PlainBurst(Scene* scene) {
    GameObject* go = World::Current().CreateGameObject("DeathEffect", scene);
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.loop = false;
    ps->main.duration = 0.3f;
    ps->main.startLifetime = 0.9f;
    ps->main.startSpeed = 7.f;
    ps->main.startSize = 0.7f;
    ps->main.startColor = {1.f, 0.55f, 0.1f, 1.f};
    ps->main.gravityModifier = -0.3f;
    ps->main.maxParticles = 120;
    ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
    ps->emission.rateOverTime = 0.f;
    ps->emission.bursts = {{0.f, 80}};
    ps->shape.shapeType = ParticleSystemShapeType::Sphere;
    ps->shape.radius = 0.8f;
    return go;
}

}  // namespace

const std::vector<DamageReceiver*>& DamageReceiver::Active() {
    return Enabled();
}

void DamageReceiver::OnEnable() {
    if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end())
        Enabled().push_back(this);
}

void DamageReceiver::OnDisable() {
    std::erase(Enabled(), this);
}

void DamageReceiver::Start() {
    if (effect_) return;
    Scene* scene = gameObject()->scene();
    GameObject* fx = deathEffect ? World::Current().Instantiate(*deathEffect, nullptr, scene)
                                 : PlainBurst(scene);
    if (!fx) return;
    fx->SetActive(false);
    effect_ = fx;
}

void DamageReceiver::OnDestroy() {
    std::erase(Enabled(), this);
    // Removed without dying (a hazard took the vehicle): the unused effect goes too.
    if (effect_ && !dead_) Destroy(effect_.get());
}

Vector3 DamageReceiver::AimPoint() const {
    return transform()->TransformPoint(aimOffset);
}

bool DamageReceiver::TakeDamage(float damage) {
    // The test is below 0, not at 0: a receiver whose health was set to exactly 0 still accepts
    // one hit of positive damage and dies from it.
    if (dead_ || health < 0.f || !isActiveAndEnabled()) return false;
    health -= damage;
    // Listeners run after the subtraction and before Die: with health 10 and damage 25 they read
    // -15 here, while isDead() is still false.
    for (auto& c : gameObject()->components())
        if (auto* l = dynamic_cast<DamageListener*>(c.get()); l && !c->isDestroyed())
            l->OnDamage(*this, damage);
    if (health <= 0.f) Die();
    return true;
}

void DamageReceiver::Die() {
    // Set first, so a listener that deals damage from OnDeath is refused, and OnDestroy leaves the
    // effect to its timed removal.
    dead_ = true;
    if (effect_) {
        effect_->transform()->SetPosition(AimPoint());
        effect_->SetActive(true);
        Destroy(effect_.get(), deathEffectLifetime);
    }
    for (auto& c : gameObject()->components())
        if (auto* l = dynamic_cast<DamageListener*>(c.get()); l && !c->isDestroyed())
            l->OnDeath(*this);
    if (!removeOnDeath) return;
    GameObject* top = gameObject();
    // Climbs to the root without stopping, so the last Rigidbody found wins: a turret's body under
    // a vehicle's body removes the whole vehicle.
    for (Transform* t = transform(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Rigidbody>()) top = t->gameObject();
    Destroy(top);
}

REGISTER_TYPE_AS(DamageReceiver, "DamageReceiver") {
    using C = DamageReceiver;
    t.Base<Behaviour>();
    t.Field("health", &C::health);
    t.Field("deathEffect", &C::deathEffect);
    t.Field("deathEffectLifetime", &C::deathEffectLifetime);
    t.Field("removeOnDeath", &C::removeOnDeath);
    t.Field("aimOffset", &C::aimOffset);
    t.Op("TakeDamage", &C::TakeDamage);
    t.Op("isDead", &C::isDead);
}

}  // namespace sdk
