#include "engine/render/Projector.h"

namespace engine {

DIRTBIKE_REGISTER(Projector) {
    t.Base<Behaviour>();
    t.Field("material", &Projector::material);
    t.Field("fieldOfView", &Projector::fieldOfView);
    t.Field("aspectRatio", &Projector::aspectRatio);
    t.Field("orthographic", &Projector::orthographic);
    t.Field("orthographicSize", &Projector::orthographicSize);
    t.Field("nearClipPlane", &Projector::nearClipPlane);
    t.Field("farClipPlane", &Projector::farClipPlane);
    t.Field("ignoreLayers", &Projector::ignoreLayers);
}

}  // namespace engine
