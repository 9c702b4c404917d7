// Keeps a particle effect moving while the game's time is stopped (result and pause screens).
#pragma once

#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"

class UnscaledTimeParticle : public engine::Behaviour {
    REFLECT_TYPE(UnscaledTimeParticle)
  public:
    engine::Handle<engine::ParticleSystem> particleSystem;

    void OnEnable() override;
    void Update() override;
};
