// On a star of the success pop-up: each star that is shown sounds.
#pragma once

#include "engine/core/World.h"

class StarSounds : public engine::Behaviour {
    REFLECT_TYPE(StarSounds)
  public:
    void OnEnable() override;
};
