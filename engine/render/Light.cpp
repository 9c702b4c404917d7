#include "engine/render/Light.h"

namespace engine {

DIRTBIKE_REGISTER(Light) {
    t.Base<Behaviour>();
    t.Field("type", &Light::type);
    t.Field("color", &Light::color);
    t.Field("intensity", &Light::intensity);
    t.Field("range", &Light::range);
    t.Field("spotAngle", &Light::spotAngle);
    t.Field("shadows", &Light::shadows);
    t.Field("shadowStrength", &Light::shadowStrength);
    t.Field("flare", &Light::flare);
    t.Field("cullingMask", &Light::cullingMask);
}

}  // namespace engine
