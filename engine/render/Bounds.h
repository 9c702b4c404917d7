// An axis-aligned box: centre and half-size.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/TypeDecl.h"

namespace engine {

struct Bounds {
    REFLECT_RECORD(Bounds)
    Vector3 center;
    Vector3 extents;

    Bounds() = default;
    // From centre and full size, like the engine players know.
    Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(Vector3 lo, Vector3 hi) {
        center = (lo + hi) * 0.5f;
        extents = (hi - lo) * 0.5f;
    }
    bool Contains(Vector3 p) const;
    bool Intersects(const Bounds& o) const;
    void Encapsulate(Vector3 p);
    void Encapsulate(const Bounds& o);
};

}  // namespace engine
