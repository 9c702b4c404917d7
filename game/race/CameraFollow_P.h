// A smooth chase camera: it hangs at `defaultDistance` in the target's own axes and eases there
// with critically damped smoothing (no overshoot), looking at the target with its up. Moves after
// the frame's updates, so it sees where the target ended up.
#pragma once

#include "engine/core/World.h"

class CameraFollow_P : public engine::Behaviour {
    REFLECT_TYPE(CameraFollow_P)
  public:
    engine::Handle<engine::Transform> target;
    engine::Vector3 defaultDistance{0, 2.5f, -6};
    float distanceDamp = 0.15f;  // seconds
    engine::Vector3 velocity{1, 1, 1};

    void OnEnable() override;
    void LateUpdate() override;
};
