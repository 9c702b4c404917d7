// The base of controls the player can press or drag: an interactable switch.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class Selectable : public Behaviour {
    REFLECT_TYPE(Selectable)
  public:
    bool interactable = true;

    // Interactable, enabled and on an active object: what the front end and the runner test
    // before they deliver a press.
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
};

}  // namespace engine
