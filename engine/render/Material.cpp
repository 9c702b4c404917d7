/*
 * Registers the material's three fields with reflection under their own names.
 */
#include "engine/render/Material.h"

#include "engine/core/Reflection.h"

namespace engine {

REGISTER_TYPE(Material) {
    FIELDS(name, color, texture);
}

}  // namespace engine
