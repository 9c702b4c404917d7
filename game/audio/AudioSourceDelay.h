// Starts the object's audio source after a delay, on demand or when first active.
#pragma once

#include "engine/core/World.h"

class AudioSourceDelay : public engine::Behaviour {
    REFLECT_TYPE(AudioSourceDelay)
  public:
    float delay = 0.f;
    bool playOnStart = false;

    void Start() override;
    void Play();
};
