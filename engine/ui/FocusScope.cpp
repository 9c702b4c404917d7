#include "engine/ui/FocusScope.h"

namespace engine {

DIRTBIKE_REGISTER(FocusScope) {
    t.Base<Behaviour>();
    t.Field("firstSelected", &FocusScope::firstSelected);
    t.Field("cancelButton", &FocusScope::cancelButton);
}

}  // namespace engine
