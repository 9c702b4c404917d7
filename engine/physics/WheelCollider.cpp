/*
 * Exposes a wheel's settings and hands out what the last physics step left in it. PhysicsWorld
 * writes the contact, compression and spin angle as it solves the wheels; the methods here only
 * read them.
 */
#include "engine/physics/WheelCollider.h"

#include "engine/core/Reflection.h"
#include "engine/physics/bullet/PhysicsInternal.h"

namespace engine {

REGISTER_TYPE(WheelCollider) {
    t.Base<Collider>();
    t.Field("center", &WheelCollider::center);
    t.Field("radius", &WheelCollider::radius);
    t.Field("mass", &WheelCollider::mass);
    t.Field("wheelDampingRate", &WheelCollider::wheelDampingRate);
    t.Field("suspensionDistance", &WheelCollider::suspensionDistance);
    t.Field("forceAppPointDistance", &WheelCollider::forceAppPointDistance);
    t.Field("suspensionSpring", &WheelCollider::suspensionSpring);
    t.Field("forwardFriction", &WheelCollider::forwardFriction);
    t.Field("sidewaysFriction", &WheelCollider::sidewaysFriction);
    t.Field("sidewaysGripScale", &WheelCollider::sidewaysGripScale);
    t.Field("brakedGripScale", &WheelCollider::brakedGripScale);
    t.Field("motorTorque", &WheelCollider::motorTorque);
    t.Field("brakeTorque", &WheelCollider::brakeTorque);
    t.Field("steerAngle", &WheelCollider::steerAngle);
    t.Field("rpm", &WheelCollider::rpm);
    t.Op("isGrounded", &WheelCollider::isGrounded);
    t.Op("sprungMass", &WheelCollider::sprungMass);
}

WheelCollider::WheelCollider() = default;

// Left empty because a wheel has no collision shape to rebuild.
void WheelCollider::Signature(physics_detail::ShapeSignature&) const {}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!grounded_) return false;
    hit = hit_;
    return true;
}

void WheelCollider::GetWorldPose(Vector3& pos, Quaternion& quat) const {
    Transform* t = transform();
    Vector3 up = t->up();
    // The inner max keeps the clamp's range valid for a negative distance. With distance 0.3 and
    // compression 0.1, the wheel hangs 0.2 below its suspension top.
    float length =
        Mathf::Clamp(suspensionDistance - compression_, 0.f, std::max(0.f, suspensionDistance));
    pos = t->TransformPoint(center) - up * length;
    // Applied right to left: spin about the axle first, then steer about up, then the object's
    // rotation, so steering turns the axle too.
    quat = t->rotation() * steerTurn_.About(steerAngle, Vector3::up()) *
           spinTurn_.About(spinAngle_, Vector3::right());
}

}  // namespace engine
