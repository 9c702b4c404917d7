// Turns the showroom platform, and the bike on it, slowly about the vertical axis.
#pragma once

#include "engine/core/World.h"

class ShowroomTurntable : public engine::Behaviour {
    REFLECT_TYPE(ShowroomTurntable)
  public:
    float degreesPerSecond = 18.f;

    void Update() override;
};
