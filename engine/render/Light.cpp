/*
 * Registers the light component for reflection, with Behaviour as base and its fields.
 */
#include "engine/render/Light.h"

#include "engine/core/Reflection.h"

namespace engine {

REGISTER_TYPE(Light) {
    t.Base<Behaviour>();
    FIELDS(type, color, intensity, range, spotAngle, shadows, shadowStrength, flare, cullingMask);
}

}  // namespace engine
