/*
 * Turns keys, pad and mouse into presses on eight on-screen controls. Drive finds the controls
 * component, works out for each control whether a key or the mouse holds it, and passes on only
 * the changes. It leaves held_ and pieces_ filled in the same order; Holds and Hides answer from
 * them, so both speak for the last Drive.
 */
#include "apps/desktop/TouchDriver.h"

#include "engine/core/World.h"
#include "sdk/bikekit/BikeTouchControls.h"

namespace desktop {

bool TouchDriver::Drive(const DrivingInput& keys, const MouseState& mouse, const RectOf& rectOf) {
    sdk::BikeTouchControls* c = controls_.get();
    // A missing or disabled component is looked up again on each call, and what was held on the
    // old one is forgotten without a PointerUp.
    if (!c || !c->isActiveAndEnabled()) {
        c = engine::FindObjectOfType<sdk::BikeTouchControls>();
        controls_ = c;
        held_ = {};
        pieces_ = {};
        shown_ = true;
        if (!c) return false;
    }
    struct Control {
        const char* name;
        engine::GameObject* piece;
        bool byKeys;
    };
    Control controls[8] = {
        {"forward", c->forwardPedal.get(), keys.drive.accelFwd > 0.5f},
        {"back", c->backPedal.get(), keys.drive.accelBack > 0.5f},
        {"left", c->steerLeft.get(), keys.drive.steerAmount < -0.5f},
        {"right", c->steerRight.get(), keys.drive.steerAmount > 0.5f},
        {"brake", c->handBrake.get(), keys.drive.brake},
        {"boost", c->boostButton.get(), keys.drive.shift},
        {"booster", c->boosterButton.get(), keys.booster},
        {"jump", c->jumpButton.get(), keys.jump},
    };
    for (size_t i = 0; i < 8; ++i) {
        pieces_[i] = controls[i].piece;
        bool byMouse = false;
        // The mouse needs an active piece with a drawn rectangle; a key presses its control by
        // name even without one.
        if (mouse.down && controls[i].piece && controls[i].piece->activeInHierarchy())
            if (auto r = rectOf(controls[i].piece)) byMouse = r->Contains({mouse.x, mouse.y});
        // A key or the pad driving hides the controls; the pointer pressing one shows them.
        if (byMouse)
            shown_ = true;
        else if (controls[i].byKeys)
            shown_ = false;
        bool down = controls[i].byKeys || byMouse;
        // A key held for 100 frames gives one PointerDown and, later, one PointerUp.
        if (down == held_[i]) continue;
        held_[i] = down;
        if (told) told(controls[i].name, down);
        if (down)
            c->PointerDown(controls[i].name);
        else
            c->PointerUp(controls[i].name);
    }
    return true;
}

}  // namespace desktop

namespace desktop {

bool TouchDriver::Holds(const engine::GameObject* piece) const {
    for (size_t i = 0; i < pieces_.size(); ++i)
        if (piece && pieces_[i] == piece && held_[i]) return true;
    return false;
}

bool TouchDriver::Riding() const {
    const sdk::BikeTouchControls* c = controls_.get();
    if (!c || !c->isActiveAndEnabled()) return false;
    // Pedals and steering alone decide this, and one active piece is enough.
    for (const auto* piece : {&c->forwardPedal, &c->backPedal, &c->steerLeft, &c->steerRight})
        if (piece->get() && piece->get()->activeInHierarchy()) return true;
    return false;
}

bool TouchDriver::Hides(const engine::GameObject* object) const {
    if (shown_ || !object) return false;
    for (const engine::GameObject* piece : pieces_)
        if (piece == object) return true;
    return false;
}

}  // namespace desktop
