/*
 * Press tests IsInteractable and then goes through SetIsOn, which raises onValueChanged only on a
 * real change. Code that calls SetIsOn directly skips the interactable test.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Reflection.h"

namespace engine {

REGISTER_TYPE(Toggle) {
    t.Base<Selectable>();
    FIELDS(isOn, onValueChanged);
    t.Op("SetIsOn", &Toggle::SetIsOn);
    t.Op("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
    t.Op("Press", &Toggle::Press);
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn) return;
    isOn = on;
    onValueChanged.Invoke(isOn);
}

bool Toggle::Press() {
    if (!IsInteractable()) return false;
    SetIsOn(!isOn);
    return true;
}

}  // namespace engine
