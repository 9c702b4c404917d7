// A point of a level's waypoint chain; its marker mesh is hidden in play.
#pragma once

#include "engine/core/World.h"

class Waypoint : public engine::Behaviour {
    REFLECT_TYPE(Waypoint)
  public:
    void Start() override;
};
