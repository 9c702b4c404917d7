// A push button: onClick runs its scene bindings, then the listeners added in code.
#pragma once

#include "engine/ui/PersistentEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
    REFLECT_TYPE(Button)
  public:
    BoundEvent onClick;

    // A click as the player makes it: ignored unless the button is interactable, enabled and on
    // an active object. True when onClick ran.
    bool Press();
};

}  // namespace engine
