#include "engine/render/Vignette.h"

namespace engine {

DIRTBIKE_REGISTER(Vignette) {
    t.Base<Behaviour>();
    t.Field("intensity", &Vignette::intensity);
    t.Field("smoothness", &Vignette::smoothness);
    t.Field("color", &Vignette::color);
}

}  // namespace engine
