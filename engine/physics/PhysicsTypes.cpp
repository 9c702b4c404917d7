/*
 * Gives the wheel, spring and surface records their reflected field names, and computes tyre grip
 * from slip on a piecewise curve.
 */
#include "engine/physics/PhysicsTypes.h"

#include <cmath>

#include "engine/core/Reflection.h"

namespace engine {

REGISTER_TYPE(JointSpring) {
    t.Field("spring", &JointSpring::spring);
    t.Field("damper", &JointSpring::damper);
    t.Field("targetPosition", &JointSpring::targetPosition);
}

REGISTER_TYPE(WheelFrictionCurve) {
    t.Field("extremumSlip", &WheelFrictionCurve::extremumSlip);
    t.Field("extremumValue", &WheelFrictionCurve::extremumValue);
    t.Field("asymptoteSlip", &WheelFrictionCurve::asymptoteSlip);
    t.Field("asymptoteValue", &WheelFrictionCurve::asymptoteValue);
    t.Field("stiffness", &WheelFrictionCurve::stiffness);
}

REGISTER_TYPE(PhysicMaterial) {
    t.Field("dynamicFriction", &PhysicMaterial::dynamicFriction);
    t.Field("staticFriction", &PhysicMaterial::staticFriction);
    t.Field("bounciness", &PhysicMaterial::bounciness);
}

float WheelFrictionCurve::Evaluate(float slip) const {
    float s = std::fabs(slip);
    // Without a rising part the division below would be by zero, so the curve jumps from 0 at rest
    // to the asymptote.
    if (extremumSlip <= 0.f) return s > 0.f ? asymptoteValue : 0.f;
    if (s <= extremumSlip) {
        float t = s / extremumSlip;
        return extremumValue * t * (2.f - t);
    }
    // The first test also keeps the next division's denominator above zero.
    if (asymptoteSlip <= extremumSlip || s >= asymptoteSlip) return asymptoteValue;
    float u = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
    // With the default fields, slip 1.5 gives u = 0.5, h = 0.5 and a result of 0.75.
    float h = u * u * (3.f - 2.f * u);
    return extremumValue + (asymptoteValue - extremumValue) * h;
}

}  // namespace engine
