/*
 * Box tests and growth, worked out on min and max corners and stored back as centre and half-size.
 * Comparisons are inclusive, so touching boxes intersect.
 */
#include "engine/render/Bounds.h"

#include "engine/core/Reflection.h"

namespace engine {

REGISTER_TYPE(Bounds) {
    FIELDS(center, extents);
}

bool Bounds::Contains(Vector3 p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
    Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z &&
           a1.z >= b0.z;
}

// The current box always counts, even a zero-sized one, so seed it with SetMinMax first.
void Bounds::Encapsulate(Vector3 p) {
    SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p));
}

void Bounds::Encapsulate(const Bounds& o) {
    SetMinMax(Vector3::Min(min(), o.min()), Vector3::Max(max(), o.max()));
}

}  // namespace engine
