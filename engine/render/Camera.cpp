/*
 * Tracks enabled cameras and converts points between world and viewport space. OnEnable and
 * OnDisable maintain a shared list, which main and allCameras filter and order. The two
 * conversions use the same half-extents, so they must be changed together.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace engine {

REGISTER_TYPE(Camera) {
    t.Base<Behaviour>();
    FIELDS(fieldOfView, orthographic, orthographicSize, nearClipPlane, farClipPlane, depth,
           clearFlags, backgroundColor, cullingMask, aspect, rect);
    t.Op("WorldToViewportPoint", &Camera::WorldToViewportPoint);
    t.Op("ViewportToWorldPoint", &Camera::ViewportToWorldPoint);
}

namespace {
// Enabled cameras, so Camera::main never searches the scene.
std::vector<Camera*>& Enabled() {
    // The pointers are not owned; OnDisable has to remove a camera before it goes away.
    static std::vector<Camera*> list;
    return list;
}
bool Earlier(const Camera* a, const Camera* b) {
    return a->GetInstanceID() < b->GetInstanceID();
}
}  // namespace

void Camera::OnEnable() {
    // A second entry would make allCameras return the camera twice.
    if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end())
        Enabled().push_back(this);
}

void Camera::OnDisable() {
    std::erase(Enabled(), this);
}

Camera* Camera::main() {
    Camera* best = nullptr;
    // The list is in order of enabling, so the whole of it is scanned for the lowest instance id.
    for (Camera* c : Enabled())
        if (c->CompareTag("MainCamera") && !c->isDestroyed() && (!best || Earlier(c, best)))
            best = c;
    return best;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Enabled())
        if (!c->isDestroyed()) out.push_back(c);
    std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        // std::sort is not stable, so equal depths need the id to give a fixed order.
        return a->depth != b->depth ? a->depth < b->depth : Earlier(a, b);
    });
    return out;
}

Vector3 Camera::WorldToViewportPoint(Vector3 p) const {
    Vector3 local = transform()->InverseTransformDirection(p - transform()->position());
    float halfH, halfW;
    if (orthographic) {
        halfH = orthographicSize;
        halfW = halfH * aspect;
    } else {
        // At zero depth the view has no width or height, and the divisions below would be by zero.
        if (local.z == 0.f) return {0.5f, 0.5f, 0.f};
        // fabs keeps the half-height positive behind the camera, where only the returned z is
        // negative. At 60 degrees and depth 10 it is about 5.77, so a point that far up maps to y
        // = 1.
        float t = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad) * std::fabs(local.z);
        halfH = t;
        halfW = t * aspect;
    }
    return {0.5f + 0.5f * local.x / halfW, 0.5f + 0.5f * local.y / halfH, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    // In perspective, z = 0 collapses every viewport point onto the camera's position.
    float halfH = orthographic ? orthographicSize
                               : std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad) * std::fabs(v.z);
    float halfW = halfH * aspect;
    Vector3 local{(v.x - 0.5f) * 2.f * halfW, (v.y - 0.5f) * 2.f * halfH, v.z};
    return transform()->position() + transform()->TransformDirection(local);
}

}  // namespace engine
