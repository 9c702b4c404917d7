#include "engine/ui/Selectable.h"

namespace engine {

DIRTBIKE_REGISTER(Selectable) {
    t.Base<Behaviour>();
    t.Field("interactable", &Selectable::interactable);
    t.Op("IsInteractable", &Selectable::IsInteractable);
}

}  // namespace engine
