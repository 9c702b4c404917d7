// The minimap's camera: straight above the player's bike, looking down and turning with the bike's
// heading, so the map ahead of the bike is always up.
#pragma once

#include "engine/core/World.h"

class MiniMapCameraFollow : public engine::Behaviour {
    REFLECT_TYPE(MiniMapCameraFollow)
  public:
    engine::Handle<engine::Transform> PlayerCar;  // handed over by the play-scene loader
    float YDistance = 20.f;
    float xOffSet = 0.f;
    float zOffSet = 0.f;

    void Start() override;
    void Update() override;

  private:
    void Follow();
};
