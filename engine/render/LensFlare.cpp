#include "engine/render/LensFlare.h"

namespace engine {

DIRTBIKE_REGISTER(LensFlare) {
    t.Base<Behaviour>();
    t.Field("flare", &LensFlare::flare);
    t.Field("brightness", &LensFlare::brightness);
    t.Field("color", &LensFlare::color);
    t.Field("fadeSpeed", &LensFlare::fadeSpeed);
}

}  // namespace engine
