/*
 * Builds a Bullet sphere from the radius and the largest absolute scale axis, so mirrored scales
 * work: radius 0.5 at scale (1, -3, 2) gives 1.5.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/physics/bullet/PhysicsInternal.h"

namespace engine {

REGISTER_TYPE(SphereCollider) {
    t.Base<Collider>();
    t.Field("center", &SphereCollider::center);
    t.Field("radius", &SphereCollider::radius);
}

namespace {
float MaxAxis(Vector3 s) {
    return std::max(std::fabs(s.x), std::max(std::fabs(s.y), std::fabs(s.z)));
}
}  // namespace

void SphereCollider::Signature(physics_detail::ShapeSignature& s) const {
    s.v[0] = center.x, s.v[1] = center.y, s.v[2] = center.z;
    s.v[3] = radius;
}

void SphereCollider::BuildShape(physics_detail::ColliderState& st, Vector3 scale, bool) {
    // The floor keeps a zero radius or scale from making a degenerate sphere; Volume has no such
    // floor and returns 0 then.
    st.shape = std::make_unique<btSphereShape>(std::max(1e-4f, std::fabs(radius) * MaxAxis(scale)));
}

float SphereCollider::Volume(Vector3 scale) const {
    float r = std::fabs(radius) * MaxAxis(scale);
    return 4.f / 3.f * Mathf::PI * r * r * r;
}

}  // namespace engine
