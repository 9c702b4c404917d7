/*
 * Keeps a held flag for each control that can stay down and passes changes on to the camera.
 * PointerDown and PointerUp both go through Set, where a pedal, steering, brake or boost change
 * sends a complete driving record, while the booster and the jump call the camera directly.
 * ReleaseAll sends its releases down the same path, so the camera hears of them as if the buttons
 * had been let go.
 */
#include "sdk/bikekit/BikeTouchControls.h"

#include "engine/core/Reflection.h"
#include "engine/platform/Debug.h"

using namespace engine;

namespace sdk {

BikeCamera* BikeTouchControls::Camera() const {
    return bikeCamera ? bikeCamera.get() : BikeCamera::instance.get();
}

void BikeTouchControls::PointerDown(std::string control) {
    Set(control, true);
}
void BikeTouchControls::PointerUp(std::string control) {
    Set(control, false);
}

void BikeTouchControls::Set(std::string_view control, bool down) {
    BikeCamera* cam = Camera();
    bool* held = control == "forward" ? &forwardHeld
                 : control == "back"  ? &backHeld
                 : control == "left"  ? &leftHeld
                 : control == "right" ? &rightHeld
                 : control == "brake" ? &brakeHeld
                 : control == "boost" ? &boostHeld
                                      : nullptr;
    if (held) {
        *held = down;
        // The record is rebuilt from all the flags, so pressing left while forward is held sends
        // accelFwd 1 and steerAmount -1. The flag is stored even when there is no camera to tell.
        if (cam) cam->Drive(Held());
    } else if (control == "booster") {
        boosterHeld = down;
        if (cam) cam->BikeBooster(down);
    } else if (control == "jump") {
        // Jump acts on the press alone and keeps no flag, so ReleaseAll has nothing to undo for
        // it.
        if (down && cam) cam->_Jump();
    } else {
        Debug::LogWarning("BikeTouchControls: no control named \"{}\"", control);
    }
}

DriveInput BikeTouchControls::Held() const {
    DriveInput in;
    in.accelFwd = forwardHeld ? 1.f : 0.f;
    in.accelBack = backHeld ? 1.f : 0.f;
    // Left and right held together cancel out: 1 - 1 = 0.
    in.steerAmount = (rightHeld ? 1.f : 0.f) - (leftHeld ? 1.f : 0.f);
    in.brake = brakeHeld;
    in.shift = boostHeld;
    return in;
}

void BikeTouchControls::ReleaseAll() {
    // A hidden control cannot stay pressed.
    if (forwardHeld) Set("forward", false);
    if (backHeld) Set("back", false);
    if (leftHeld) Set("left", false);
    if (rightHeld) Set("right", false);
    if (brakeHeld) Set("brake", false);
    if (boostHeld) Set("boost", false);
    if (boosterHeld) Set("booster", false);
}

void BikeTouchControls::OnDisable() {
    ReleaseAll();
}

REGISTER_TYPE_AS(BikeTouchControls, "BikeTouchControls") {
    using C = BikeTouchControls;
    t.Base<Behaviour>();
    FIELDS(forwardPedal, backPedal, steerLeft, steerRight, handBrake, boostButton, boosterButton,
           jumpButton, bikeCamera, forwardHeld, backHeld, leftHeld, rightHeld, brakeHeld, boostHeld,
           boosterHeld);
    t.Op("PointerDown", &C::PointerDown);
    t.Op("PointerUp", &C::PointerUp);
    t.Op("ReleaseAll", &C::ReleaseAll);
}

}  // namespace sdk
