#include "engine/render/LensFlare.h"

namespace engine {

DIRTBIKE_REGISTER(LensFlare) {
    t.Base<Behaviour>();
    FIELDS(flare, brightness, color, fadeSpeed);
}

}  // namespace engine
