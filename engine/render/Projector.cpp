/*
 * Registers the projector's material, tint, view volume and ignored layers as reflected fields on
 * top of Behaviour.
 */
#include "engine/render/Projector.h"

#include "engine/core/Reflection.h"

namespace engine {

REGISTER_TYPE(Projector) {
    t.Base<Behaviour>();
    FIELDS(material, materialColor, fieldOfView, aspectRatio, orthographic, orthographicSize,
           nearClipPlane, farClipPlane, ignoreLayers);
}

}  // namespace engine
