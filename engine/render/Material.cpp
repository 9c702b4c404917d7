#include "engine/render/Material.h"

namespace engine {

DIRTBIKE_REGISTER(Material) {
    t.Field("name", &Material::name);
    t.Field("color", &Material::color);
    t.Field("texture", &Material::texture);
}

}  // namespace engine
