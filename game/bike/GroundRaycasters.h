// On the player's bike: every 2 s it records where the bike last stood safely on the ground (every
// ray origin below `raycasters` sees ground under it), for the revive and the respawn.
#pragma once

#include "engine/core/World.h"

class BikeControl;

class GroundRaycasters : public engine::Behaviour {
    REFLECT_TYPE(GroundRaycasters)
  public:
    engine::Handle<BikeControl> bikeControl;
    engine::Handle<engine::Transform> raycasters;
    engine::Vector3 lastSavedPositions;
    engine::Quaternion lastSavedRotation;

    // One round of rays; the saved placement moves only when every ray hit.
    void CheckGround();
    // Starts recording again after a revive, when the routine had ended with the crash.
    void Resume();

    void Start() override;

  private:
    engine::Routine Record();
    engine::RoutineId routine_ = 0;
};
