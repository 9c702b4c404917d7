/*
 * Exposes the click event and Press to reflection; Press reports false without invoking onClick
 * when IsInteractable refuses.
 */
#include "engine/ui/Button.h"

#include "engine/core/Reflection.h"

namespace engine {

REGISTER_TYPE(Button) {
    t.Base<Selectable>();
    t.Field("onClick", &Button::onClick);
    t.Op("Press", &Button::Press);
}

bool Button::Press() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

}  // namespace engine
