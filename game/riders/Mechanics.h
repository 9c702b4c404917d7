// One physics step of a recorded ride: the rider's controls, where the bike was and how it was
// set up at that step. A ride is these in time order, one per physics step.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/TypeDecl.h"

namespace engine {
class Transform;
}
struct BikeState;

struct Mechanics {
    REFLECT_RECORD(Mechanics)
    float steer = 0.f;  // -1..1
    float accel = 0.f;  // -1..1
    bool brake = false;
    bool shift = false;
    engine::Vector3 position;     // rigid body, world space
    engine::Vector3 eulerAngle;   // degrees, world space
    engine::Quaternion rotation;  // rigid body, world space
    float bikePowerRecorded = 0.f;
    float LimitForwardSpeedRecorded = 0.f;
    float bikeStiffnessRecorded = 0.f;

    // The step `bike` is at now: its inputs of this step, its body's placement (`self` is the
    // bike's own transform) and its settings. Taken after the step's inputs are read and before
    // the physics moves the body.
    static Mechanics Of(const BikeState& bike, const engine::Transform& self);
};
