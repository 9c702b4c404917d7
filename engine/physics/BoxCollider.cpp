/*
 * Turns a box's centre and size into a Bullet box shape, the values that reveal an edit, and a
 * volume, with the object's scale applied axis by axis.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/physics/bullet/PhysicsInternal.h"

namespace engine {

REGISTER_TYPE(BoxCollider) {
    t.Base<Collider>();
    t.Field("center", &BoxCollider::center);
    t.Field("size", &BoxCollider::size);
}

void BoxCollider::Signature(physics_detail::ShapeSignature& s) const {
    s.v[0] = center.x, s.v[1] = center.y, s.v[2] = center.z;
    s.v[3] = size.x, s.v[4] = size.y, s.v[5] = size.z;
}

void BoxCollider::BuildShape(physics_detail::ColliderState& st, Vector3 scale, bool) {
    // Bullet takes half extents, and the absolute value keeps them positive under a mirroring
    // scale: size 2 at scale -3 gives 3.
    btVector3 half(std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f,
                   std::fabs(size.z * scale.z) * 0.5f);
    auto box = std::make_unique<btBoxShape>(half);
    // A margin larger than the box would turn it inside out.
    float smallest = std::min(half.x(), std::min(half.y(), half.z()));
    // Half extents of 0.5 keep the margin of 0.04, a plate 0.02 thick gets 0.005, and a flat box
    // still gets 1e-4.
    box->setMargin(std::min(0.04f, std::max(smallest * 0.5f, 1e-4f)));
    st.shape = std::move(box);
}

float BoxCollider::Volume(Vector3 scale) const {
    return std::fabs(size.x * scale.x * size.y * scale.y * size.z * scale.z);
}

}  // namespace engine
