#include "game/audio/UnscaledTimeParticle.h"

#include "engine/core/Reflection.h"

void UnscaledTimeParticle::OnEnable() {
    particleSystem = GetComponent<engine::ParticleSystem>();
}

void UnscaledTimeParticle::Update() {
    // At a normal time scale the system runs on its own.
    if (engine::Time::timeScale >= 0.01f) return;
    if (engine::ParticleSystem* ps = particleSystem.get())
        ps->Simulate(engine::Time::unscaledDeltaTime, true, false);
}

REGISTER_TYPE(UnscaledTimeParticle) {
    t.Base<engine::Behaviour>();
    t.Field("particleSystem", &UnscaledTimeParticle::particleSystem);
}
