#include "engine/render/Vignette.h"

namespace engine {

DIRTBIKE_REGISTER(Vignette) {
    t.Base<Behaviour>();
    FIELDS(intensity, smoothness, color);
}

}  // namespace engine
