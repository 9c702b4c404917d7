// The showroom camera: it glides to the pose of the first active close-up view (the jet, gun or
// smoke close-up the garage switches on) and back to where it started when none is on.
#pragma once

#include <vector>

#include "engine/core/World.h"

class ShowroomCamera : public engine::Behaviour {
    REFLECT_TYPE(ShowroomCamera)
  public:
    std::vector<engine::Handle<engine::GameObject>> views;
    // How quickly it closes the distance: the share of the way covered in a second.
    float sharpness = 4.f;

    void Awake() override;
    void LateUpdate() override;

  private:
    engine::Vector3 homePosition_;
    engine::Quaternion homeRotation_;
};
