/*
 * Registers the interactable switch and its combined test with reflection, on top of Behaviour.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Reflection.h"

namespace engine {

REGISTER_TYPE(Selectable) {
    t.Base<Behaviour>();
    t.Field("interactable", &Selectable::interactable);
    t.Op("IsInteractable", &Selectable::IsInteractable);
}

}  // namespace engine
