#include "engine/render/Material.h"

namespace engine {

REGISTER_TYPE(Material) {
    FIELDS(name, color, texture);
}

}  // namespace engine
