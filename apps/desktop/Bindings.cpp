/*
 * Turns held keys and a gamepad snapshot into driving and menu input. Both readers are stateless:
 * the result depends on their arguments alone. Driving starts from the keys and lets a connected
 * pad strengthen them, while menu input comes from the pad only.
 */
#include "apps/desktop/Bindings.h"

#include <algorithm>
#include <cmath>

namespace desktop {
using engine::KeyCode;

namespace {
// Sticks rest a little off centre.
constexpr float kDeadZone = 0.15f;
// Values past the zone are not rescaled: 0.14 gives 0, but 0.15 stays 0.15.
float DeadZone(float v) {
    return std::fabs(v) < kDeadZone ? 0.f : v;
}
}  // namespace

DrivingInput ReadDriving(const std::function<bool(KeyCode)>& held, const GamepadState& pad) {
    DrivingInput in;
    bool fwd = held(KeyCode::UpArrow) || held(KeyCode::W);
    bool rev = held(KeyCode::DownArrow) || held(KeyCode::S);
    bool left = held(KeyCode::LeftArrow) || held(KeyCode::A);
    bool right = held(KeyCode::RightArrow) || held(KeyCode::D);
    in.drive.accelFwd = fwd ? 1.f : 0.f;
    in.drive.accelBack = rev ? 1.f : 0.f;
    // Left and right held together cancel to 0, which leaves the steering to the stick.
    in.drive.steerAmount = (right ? 1.f : 0.f) - (left ? 1.f : 0.f);
    in.drive.brake = held(KeyCode::B);
    in.drive.shift = held(KeyCode::LeftShift) || held(KeyCode::RightShift);
    in.booster = held(KeyCode::E);
    in.jump = held(KeyCode::Space);
    in.back = held(KeyCode::Escape);
    if (pad.connected) {
        in.drive.accelFwd = std::max(in.drive.accelFwd, std::clamp(pad.rightTrigger, 0.f, 1.f));
        in.drive.accelBack = std::max(in.drive.accelBack, std::clamp(pad.leftTrigger, 0.f, 1.f));
        float stick = std::clamp(DeadZone(pad.leftX), -1.f, 1.f);
        // The larger deflection wins and a tie keeps the keys: with D held at 1, a stick at -1
        // changes nothing.
        if (std::fabs(stick) > std::fabs(in.drive.steerAmount)) in.drive.steerAmount = stick;
        in.jump = in.jump || pad.a;
        in.drive.brake = in.drive.brake || pad.x;
        in.drive.shift = in.drive.shift || pad.rightShoulder;
        in.booster = in.booster || pad.y;
        in.back = in.back || pad.back || pad.b;
    }
    return in;
}

}  // namespace desktop

namespace desktop {

MenuInput ReadMenu(const GamepadState& pad) {
    MenuInput m;
    if (!pad.connected) return m;
    float dx = (pad.dpadRight ? 1.f : 0.f) - (pad.dpadLeft ? 1.f : 0.f);
    float dy = (pad.dpadUp ? 1.f : 0.f) - (pad.dpadDown ? 1.f : 0.f);
    float sx = std::clamp(DeadZone(pad.leftX), -1.f, 1.f);
    // The pad counts y down and the menus count it up, hence the minus sign.
    float sy = std::clamp(-DeadZone(pad.leftY), -1.f, 1.f);
    // Each axis is chosen by itself, the d-pad winning ties: d-pad right with the stick 0.6 up
    // gives (1, 0.6).
    m.x = std::fabs(dx) >= std::fabs(sx) ? dx : sx;
    m.y = std::fabs(dy) >= std::fabs(sy) ? dy : sy;
    m.submit = pad.a;
    m.cancel = pad.b || pad.back;
    return m;
}

}  // namespace desktop
