/*
 * Trails a target by easing toward a point set in the target's own axes and then turning to face
 * it. OnEnable takes the bike when there is one; otherwise an assigned target stays.
 */
#include "game/race/CameraFollow_P.h"

#include "engine/core/Reflection.h"
#include "game/bike/BikeControl.h"

using namespace engine;

void CameraFollow_P::OnEnable() {
    if (BikeControl* bike = BikeControl::instance.get()) target = bike->transform();
}

void CameraFollow_P::LateUpdate() {
    if (!target) return;
    Vector3 goal = target->position() + target->rotation() * defaultDistance;
    transform()->SetPosition(Vector3::SmoothDamp(transform()->position(), goal, velocity,
                                                 distanceDamp, Time::deltaTime));
    // Uses the position just set, so the view is aimed from where the camera now stands.
    transform()->SetRotation(
        Quaternion::LookRotation(target->position() - transform()->position(), target->up()));
}

REGISTER_TYPE(CameraFollow_P) {
    t.Base<Behaviour>();
    t.Field("target", &CameraFollow_P::target);
    t.Field("defaultDistance", &CameraFollow_P::defaultDistance);
    t.Field("distanceDamp", &CameraFollow_P::distanceDamp);
    t.Field("velocity", &CameraFollow_P::velocity);
}
