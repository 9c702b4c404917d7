// Presses the scene's on-screen driving controls: held keys, gamepad and the mouse held on a
// control each press it, and the control is let go when none of them holds it any more.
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
    // Told of every control pressed or let go, by its name ("forward", "jump", ...).
    std::function<void(const char* control, bool down)> told;

  private:
    engine::Handle<sdk::BikeTouchControls> controls_;
    std::array<bool, 8> held_{};
    std::array<const engine::GameObject*, 8> pieces_{};
};

}  // namespace desktop
