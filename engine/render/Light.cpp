#include "engine/render/Light.h"

#include "engine/core/Reflection.h"

namespace engine {

REGISTER_TYPE(Light) {
    t.Base<Behaviour>();
    // "type" names the component in a scene file, so the light's own kind goes by another name.
    t.Field("lightType", &Light::type);
    FIELDS(color, intensity, range, spotAngle, shadows, shadowStrength, flare, cullingMask);
}

}  // namespace engine
