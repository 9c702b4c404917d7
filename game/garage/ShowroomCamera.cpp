/*
 * Eases the camera each frame towards a target pose, which is the home pose saved in Awake unless
 * an active view replaces it. The target is chosen afresh in LateUpdate, so switching a view on or
 * off is enough to redirect the camera.
 */
#include "game/garage/ShowroomCamera.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

void ShowroomCamera::Awake() {
    homePosition_ = transform()->position();
    homeRotation_ = transform()->rotation();
}

void ShowroomCamera::LateUpdate() {
    engine::Vector3 position = homePosition_;
    engine::Quaternion rotation = homeRotation_;
    for (const auto& view : views) {
        // List order sets the priority: the first active view wins.
        if (view && view->activeInHierarchy()) {
            position = view->transform()->position();
            rotation = view->transform()->rotation();
            break;
        }
    }
    // Frame-rate independent easing towards the pose.
    float k = 1.f - std::exp(-sharpness * engine::Time::unscaledDeltaTime);
    // With sharpness 4, a 0.5 second frame gives k = 1 - e^-2, about 0.86.
    engine::Transform* t = transform();
    t->SetPositionAndRotation(engine::Vector3::Lerp(t->position(), position, k),
                              engine::Quaternion::Slerp(t->rotation(), rotation, k));
}

REGISTER_TYPE(ShowroomCamera) {
    t.Base<engine::Behaviour>();
    t.Field("views", &ShowroomCamera::views);
    t.Field("sharpness", &ShowroomCamera::sharpness);
}
