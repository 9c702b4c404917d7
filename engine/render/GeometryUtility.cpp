#include "engine/render/GeometryUtility.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace engine {

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Camera& camera) {
    const Transform& t = *camera.transform();
    Vector3 pos = t.position(), f = t.forward(), r = t.right(), u = t.up();
    std::array<Plane, 6> p;
    if (camera.orthographic) {
        float hh = camera.orthographicSize, hw = hh * camera.aspect;
        p[0] = Plane(r, pos - r * hw);
        p[1] = Plane(-r, pos + r * hw);
        p[2] = Plane(u, pos - u * hh);
        p[3] = Plane(-u, pos + u * hh);
    } else {
        // Each side plane holds the eye and one edge of the view; its inward normal leans
        // forwards by the tangent of the half angle.
        float tv = std::tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad);
        float th = tv * camera.aspect;
        p[0] = Plane(r + f * th, pos);
        p[1] = Plane(-r + f * th, pos);
        p[2] = Plane(u + f * tv, pos);
        p[3] = Plane(-u + f * tv, pos);
    }
    p[4] = Plane(f, pos + f * camera.nearClipPlane);
    p[5] = Plane(-f, pos + f * camera.farClipPlane);
    return p;
}

bool GeometryUtility::TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& b) {
    for (const Plane& p : planes) {
        // The box's reach along the normal.
        float reach = b.extents.x * std::fabs(p.normal.x) + b.extents.y * std::fabs(p.normal.y) +
                      b.extents.z * std::fabs(p.normal.z);
        if (p.GetDistanceToPoint(b.center) + reach < 0.f) return false;
    }
    return true;
}

}  // namespace engine
