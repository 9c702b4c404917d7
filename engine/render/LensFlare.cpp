/*
 * Registers the flare component's base and its fields for reflection.
 */
#include "engine/render/LensFlare.h"

#include "engine/core/Reflection.h"

namespace engine {

REGISTER_TYPE(LensFlare) {
    t.Base<Behaviour>();
    FIELDS(flare, brightness, color, fadeSpeed);
}

}  // namespace engine
