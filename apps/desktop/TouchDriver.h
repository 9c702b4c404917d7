// Presses the scene's on-screen driving controls: held keys, gamepad and the mouse held on a
// control each press it, and the control is let go when none of them holds it any more.
//
// On a desktop the controls are a phone's: once the player drives with the keyboard or a gamepad
// they are no longer drawn, so they do not cover the road; a mouse press (or a touch) where one of
// them is brings them back. Hidden or shown, they work the same: only the picture changes.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include "apps/desktop/Bindings.h"
#include "apps/desktop/Window.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}
namespace sdk {
class BikeTouchControls;
}

namespace desktop {

class TouchDriver {
  public:
    // Where an object was drawn on screen, or nothing (from the UI view).
    using RectOf = std::function<std::optional<engine::Rect>(const engine::GameObject*)>;
    // False when the scene has no on-screen driving controls.
    bool Drive(const DrivingInput& keys, const MouseState& mouse, const RectOf& rectOf);
    // The control piece is held down right now (drawn pressed).
    bool Holds(const engine::GameObject* piece) const;
    // The object is one of the control pieces, hidden now (the player drives by keys or pad).
    bool Hides(const engine::GameObject* object) const;
    bool shown() const { return shown_; }
    // The driving controls are up (the player rides), as of the last Drive.
    bool Riding() const;
    // Told of every control pressed or let go, by its name ("forward", "jump", ...).
    std::function<void(const char* control, bool down)> told;

  private:
    engine::Handle<sdk::BikeTouchControls> controls_;
    std::array<bool, 8> held_{};
    std::array<const engine::GameObject*, 8> pieces_{};
    bool shown_ = true;
};

}  // namespace desktop
