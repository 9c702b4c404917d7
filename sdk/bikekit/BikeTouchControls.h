// The on-screen driving controls of the play scene: two pedals, two steering buttons, the hand
// brake, the boost, the booster and the jump. A front end (touch, mouse or keyboard) reports each
// control going down and up; this turns the held controls into one driving record for the camera.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/World.h"
#include "sdk/bikekit/BikeCamera.h"

namespace sdk {

class BikeTouchControls : public engine::Behaviour {
    REFLECT_TYPE(BikeTouchControls)
  public:
    // The pieces on screen, for drawing and hit tests.
    engine::Handle<engine::GameObject> forwardPedal, backPedal, steerLeft, steerRight, handBrake,
        boostButton, boosterButton, jumpButton;
    // The camera whose handlers drive the bike; the live kit camera when not set.
    engine::Handle<BikeCamera> bikeCamera;

    bool forwardHeld = false, backHeld = false, leftHeld = false, rightHeld = false,
         brakeHeld = false, boostHeld = false, boosterHeld = false;

    // Control names: "forward", "back", "left", "right", "brake", "boost", "booster", "jump".
    // Unknown names are ignored with a warning.
    void PointerDown(std::string control);
    void PointerUp(std::string control);
    void ReleaseAll();

    void OnDisable() override;

  private:
    BikeCamera* Camera() const;
    // The driving record the held controls make.
    DriveInput Held() const;
    void Set(std::string_view control, bool down);
};

}  // namespace sdk
