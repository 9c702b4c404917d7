#include "engine/render/LensFlare.h"

namespace engine {

REGISTER_TYPE(LensFlare) {
    t.Base<Behaviour>();
    FIELDS(flare, brightness, color, fadeSpeed);
}

}  // namespace engine
