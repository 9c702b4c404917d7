/*
 * Fills one ride sample from a bike, with inputs and settings copied from its state and placement
 * from its rigid body, and registers the sample's fields for reflection.
 */
#include "game/riders/Mechanics.h"

#include "engine/core/Reflection.h"
#include "game/bike/BikeState.h"

using namespace engine;

Mechanics Mechanics::Of(const BikeState& bike, const Transform& self) {
    Mechanics m;
    m.steer = bike.steer;
    m.accel = bike.accel;
    m.brake = bike.brake;
    m.shift = bike.shift;
    // Without a rigid body the transform supplies position and rotation; the Euler angles come
    // from the transform either way.
    const Rigidbody* body = bike.myRigidbody.get();
    m.position = body ? body->position() : self.position();
    m.eulerAngle = self.eulerAngles();
    m.rotation = body ? body->rotation() : self.rotation();
    m.bikePowerRecorded = bike.bikeSetting.bikePower;
    m.LimitForwardSpeedRecorded = bike.bikeSetting.LimitForwardSpeed;
    m.bikeStiffnessRecorded = bike.bikeSetting.stiffness;
    return m;
}

REGISTER_TYPE(Mechanics) {
    FIELDS(steer, accel, brake, shift, position, eulerAngle, rotation, bikePowerRecorded,
           LimitForwardSpeedRecorded, bikeStiffnessRecorded);
}
