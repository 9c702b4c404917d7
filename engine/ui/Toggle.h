// An on/off switch; a press flips it and onValueChanged reports the new state.
#pragma once

#include "engine/ui/PersistentEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Toggle : public Selectable {
    REFLECT_TYPE(Toggle)
  public:
    bool isOn = true;
    UnityEventBool onValueChanged;

    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { isOn = on; }
    // Flips the switch when interactable, enabled and active; true when it did.
    bool Press();
};

}  // namespace engine
