// The effects of a finish line: particle effects and sounds kept off until Play() starts them.
#pragma once

#include "engine/core/World.h"

class FinishStage : public engine::Behaviour {
    REFLECT_TYPE(FinishStage)
  public:
    engine::Handle<engine::Transform> _particles;     // children: the particle effects
    engine::Handle<engine::Transform> _audioSources;  // children: objects with audio sources

    void Play();

    void Awake() override;
};
