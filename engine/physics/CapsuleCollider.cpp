/*
 * Builds a Bullet capsule lying along x, y or z. The shape and the volume both take their radius
 * and length from Scaled, so the mass shared out agrees with the shape that collides.
 */
#include "engine/physics/CapsuleCollider.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/physics/bullet/PhysicsInternal.h"

namespace engine {

REGISTER_TYPE(CapsuleCollider) {
    t.Base<Collider>();
    t.Field("center", &CapsuleCollider::center);
    t.Field("radius", &CapsuleCollider::radius);
    t.Field("height", &CapsuleCollider::height);
    t.Field("direction", &CapsuleCollider::direction);
}

namespace {
// Radius and whole length after scaling: the radius follows the larger of the two cross axes.
void Scaled(const CapsuleCollider& c, Vector3 scale, float& r, float& h) {
    // Clamping keeps the index into `scale` valid, so a direction of 7 counts as z. The two cross
    // axes are then the next ones round: for y (1) they are z (2) and x (0).
    int d = Mathf::Clamp(c.direction, 0, 2);
    float along = std::fabs(scale[d]);
    float across = std::max(std::fabs(scale[(d + 1) % 3]), std::fabs(scale[(d + 2) % 3]));
    r = std::max(1e-4f, std::fabs(c.radius) * across);
    // The length never falls below the two caps, so the straight part cannot be negative: radius
    // 0.5 with height 0.6 gives a length of 1, which is a sphere.
    h = std::max(2.f * r, std::fabs(c.height) * along);
}
}  // namespace

void CapsuleCollider::Signature(physics_detail::ShapeSignature& s) const {
    s.v[0] = center.x, s.v[1] = center.y, s.v[2] = center.z;
    s.v[3] = radius, s.v[4] = height, s.v[5] = static_cast<float>(direction);
}

void CapsuleCollider::BuildShape(physics_detail::ColliderState& st, Vector3 scale, bool) {
    float r, h;
    Scaled(*this, scale, r, h);
    // Bullet's height is the straight part between the caps.
    float straight = h - 2.f * r;
    switch (Mathf::Clamp(direction, 0, 2)) {
        case 0:
            st.shape = std::make_unique<btCapsuleShapeX>(r, straight);
            break;
        case 2:
            st.shape = std::make_unique<btCapsuleShapeZ>(r, straight);
            break;
        default:
            st.shape = std::make_unique<btCapsuleShape>(r, straight);
            break;
    }
}

float CapsuleCollider::Volume(Vector3 scale) const {
    float r, h;
    Scaled(*this, scale, r, h);
    // A cylinder plus one sphere for both caps: radius 0.5 and height 2 give about 0.785 + 0.524 =
    // 1.309.
    return Mathf::PI * r * r * (h - 2.f * r) + 4.f / 3.f * Mathf::PI * r * r * r;
}

}  // namespace engine
