// View-volume tests: a camera's six frustum planes, and whether a box reaches inside them.
#pragma once

#include <array>

#include "engine/render/Bounds.h"
#include "engine/render/Plane.h"

namespace engine {

class Camera;

class GeometryUtility {
  public:
    // Left, right, bottom, top, near, far; normals point into the view volume.
    static std::array<Plane, 6> CalculateFrustumPlanes(const Camera& camera);
    // False when the box lies wholly outside one of the planes. Conservative, like the engine
    // players know: a box near a corner of the volume may pass without touching it.
    static bool TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds);
};

// The same, as free functions.
inline std::array<Plane, 6> CalculateFrustumPlanes(const Camera& camera) {
    return GeometryUtility::CalculateFrustumPlanes(camera);
}
inline bool TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds) {
    return GeometryUtility::TestPlanesAABB(planes, bounds);
}

}  // namespace engine
