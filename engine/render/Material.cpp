#include "engine/render/Material.h"

namespace engine {

DIRTBIKE_REGISTER(Material) {
    FIELDS(name, color, texture);
}

}  // namespace engine
