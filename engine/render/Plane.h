// A plane as normal and distance: a point p lies on its positive side when
// Dot(normal, p) + distance > 0.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct Plane {
    Vector3 normal{0, 1, 0};
    float distance = 0.f;

    Plane() = default;
    Plane(Vector3 n, float d) : normal(n), distance(d) {}
    // Through `point`, facing `n` (normalised).
    Plane(Vector3 n, Vector3 point)
        : normal(n.normalized()), distance(-Vector3::Dot(normal, point)) {}

    float GetDistanceToPoint(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
    bool GetSide(Vector3 p) const { return GetDistanceToPoint(p) > 0.f; }
};

}  // namespace engine
