#include "engine/render/Projector.h"

namespace engine {

DIRTBIKE_REGISTER(Projector) {
    t.Base<Behaviour>();
    FIELDS(material, fieldOfView, aspectRatio, orthographic, orthographicSize, nearClipPlane,
           farClipPlane, ignoreLayers);
}

}  // namespace engine
