// A push button: onClick runs its scene bindings, then the listeners added in code.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UnityEventLike.h"

namespace engine {

class Button : public Selectable {
    DIRTBIKE_TYPE(Button)
  public:
    UnityEventLike onClick;

    // A click as the player makes it: ignored unless the button is interactable, enabled and on
    // an active object. True when onClick ran.
    bool Press();
};

}  // namespace engine
