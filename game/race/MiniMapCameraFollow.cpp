/*
 * Recomputes the camera's whole pose from the bike at the start and on every update, carrying
 * nothing over between frames.
 */
#include "game/race/MiniMapCameraFollow.h"

#include "engine/core/Reflection.h"

using namespace engine;

void MiniMapCameraFollow::Start() {
    Follow();
}

void MiniMapCameraFollow::Update() {
    Follow();
}

void MiniMapCameraFollow::Follow() {
    if (!PlayerCar) return;
    // The offsets run along world axes, so they don't turn with the bike.
    transform()->SetPosition(PlayerCar->position() + Vector3(xOffSet, YDistance, zOffSet));
    // Only the heading is taken, so the bike's lean and pitch never tilt the map.
    transform()->SetRotation(Quaternion::Euler(90.f, PlayerCar->eulerAngles().y, 0.f));
}

REGISTER_TYPE(MiniMapCameraFollow) {
    t.Base<Behaviour>();
    t.Field("PlayerCar", &MiniMapCameraFollow::PlayerCar);
    t.Field("YDistance", &MiniMapCameraFollow::YDistance);
    t.Field("xOffSet", &MiniMapCameraFollow::xOffSet);
    t.Field("zOffSet", &MiniMapCameraFollow::zOffSet);
}
