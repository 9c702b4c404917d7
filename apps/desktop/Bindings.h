// What the keyboard and a gamepad mean for the on-screen driving controls. Pure logic, so it is
// tested without a window.
#pragma once

#include <functional>

#include "engine/platform/KeyCode.h"
#include "sdk/bikekit/DriveInput.h"

namespace desktop {

// The on-screen driving controls: the driving record (pedals, steering, hand brake, boost) and the
// buttons beside it (booster, jump, back).
struct DrivingInput {
    sdk::DriveInput drive;
    bool booster = false;
    bool jump = false;
    bool back = false;  // the platform's back key
    bool operator==(const DrivingInput&) const = default;
};

struct GamepadState {
    bool connected = false;
    float leftX = 0;  // -1..1
    float leftY = 0;  // -1 (up) .. 1 (down)
    bool dpadUp = false, dpadDown = false, dpadLeft = false, dpadRight = false;
    float leftTrigger = 0;   // 0..1
    float rightTrigger = 0;  // 0..1
    bool a = false, b = false, x = false, y = false;
    bool rightShoulder = false, leftShoulder = false, back = false;
};

// Arrows or WASD for pedals and steering, Space to jump, Shift to boost, B for the hand brake,
// E for the booster, Escape for back. A gamepad adds its stick, triggers and buttons; the stronger
// of the two wins.
// What a gamepad means in the menus: the d-pad or the left stick moves the focus (x right, y up,
// -1..1), A presses the focused button and B or Back goes back. Keys reach the menus through the
// engine's input directly.
struct MenuInput {
    float x = 0, y = 0;
    bool submit = false;
    bool cancel = false;
    bool operator==(const MenuInput&) const = default;
};
MenuInput ReadMenu(const GamepadState& pad);

DrivingInput ReadDriving(const std::function<bool(engine::KeyCode)>& held, const GamepadState& pad);

}  // namespace desktop
