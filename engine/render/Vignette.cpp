/*
 * Registers the vignette's intensity, smoothness and colour as reflected fields.
 */
#include "engine/render/Vignette.h"

#include "engine/core/Reflection.h"

namespace engine {

REGISTER_TYPE(Vignette) {
    t.Base<Behaviour>();
    FIELDS(intensity, smoothness, color);
}

}  // namespace engine
