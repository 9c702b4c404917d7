/*
 * Rotates its object by degreesPerSecond times the frame time; at 18, a full turn takes 20
 * seconds.
 */
#include "game/garage/ShowroomTurntable.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

void ShowroomTurntable::Update() {
    transform()->Rotate(engine::Vector3(0.f, degreesPerSecond * engine::Time::deltaTime, 0.f));
}

REGISTER_TYPE(ShowroomTurntable) {
    t.Base<engine::Behaviour>();
    t.Field("degreesPerSecond", &ShowroomTurntable::degreesPerSecond);
}
