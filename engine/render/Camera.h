// A view into the scene: perspective or orthographic, clip planes, draw order, clear colour.
// The front end draws every enabled camera by depth; game code finds the main one by tag.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Behaviour {
    REFLECT_TYPE(Camera)
  public:
    enum class ClearFlags { Skybox, SolidColor, Depth, Nothing };

    float fieldOfView = 60.f;  // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5.f;  // half the view height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    // Cameras draw from lowest depth to highest.
    float depth = 0.f;
    ClearFlags clearFlags = ClearFlags::Skybox;
    Color backgroundColor{0.192f, 0.302f, 0.475f, 0.f};
    int cullingMask = -1;
    // Width over height; the front end sets it from its window.
    float aspect = 16.f / 9.f;
    // Part of the window drawn into, as fractions (x, y, width, height).
    Rect rect{0, 0, 1, 1};

    // The first enabled camera tagged "MainCamera" on an active object (in creation order), or
    // null.
    static Camera* main();
    // Enabled cameras on active objects, lowest depth first (ties in creation order).
    static std::vector<Camera*> allCameras();

    // World point to viewport space: x and y 0..1 across the view, z the distance in front.
    Vector3 WorldToViewportPoint(Vector3 p) const;
    // Viewport point (z = distance in front) back to world space.
    Vector3 ViewportToWorldPoint(Vector3 v) const;

    void OnEnable() override;
    void OnDisable() override;
};
REFLECT_ENUM(Camera::ClearFlags, Skybox, SolidColor, Depth, Nothing)

}  // namespace engine
