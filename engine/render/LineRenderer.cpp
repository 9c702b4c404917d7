/*
 * Registers the line component, guards access to its points by index and computes its bounds in
 * the object's own space.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace engine {

REGISTER_TYPE(LineRenderer) {
    t.Base<Renderer>();
    FIELDS(positions, startWidth, endWidth, startColor, endColor, useWorldSpace, loop);
    t.Op("positionCount", &LineRenderer::positionCount);
    t.Op("SetPositionCount", &LineRenderer::SetPositionCount);
    t.Op("SetPosition", &LineRenderer::SetPosition);
    t.Op("GetPosition", &LineRenderer::GetPosition);
}

void LineRenderer::SetPositionCount(int n) {
    // A negative count is taken as 0; cast directly to size_t it would become enormous. Shrinking
    // drops points from the end.
    positions.resize(static_cast<size_t>(n > 0 ? n : 0));
}

void LineRenderer::SetPosition(int i, Vector3 p) {
    if (i >= 0 && i < positionCount()) positions[static_cast<size_t>(i)] = p;
}

Vector3 LineRenderer::GetPosition(int i) const {
    return i >= 0 && i < positionCount() ? positions[static_cast<size_t>(i)] : Vector3::zero();
}

Bounds LineRenderer::localBounds() const {
    Bounds b;
    if (positions.empty()) return b;
    // World-space points are taken back into the object's space, so bounds() puts them back.
    auto local = [&](Vector3 p) {
        return useWorldSpace ? transform()->InverseTransformPoint(p) : p;
    };
    // Starting from the first point keeps the default box's own centre out of the result.
    Vector3 first = local(positions[0]);
    b.SetMinMax(first, first);
    for (const Vector3& p : positions) b.Encapsulate(local(p));
    // Half the wider end is added on every side: widths 1 and 3 pad by 1.5.
    float w = Mathf::Max(startWidth, endWidth) * 0.5f;
    b.extents += Vector3{w, w, w};
    return b;
}

}  // namespace engine
