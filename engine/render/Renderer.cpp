/*
 * Registers what renderers share and turns the virtual localBounds into a world box.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace engine {

REGISTER_TYPE(Renderer) {
    t.Base<Behaviour>();
    FIELDS(material, castShadows, receiveShadows, sortingOrder);
    t.Op("color", &Renderer::color);
    t.Op("SetColor", &Renderer::SetColor);
    t.Op("isVisible", &Renderer::isVisible);
}

// All eight corners are transformed because rotation can make any of them the extreme one.
Bounds Renderer::bounds() const {
    Bounds local = localBounds();
    const Transform* t = transform();
    Vector3 lo = local.min(), hi = local.max();
    Bounds out;
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the corner: i = 5 takes hi.x, lo.y and hi.z.
        Vector3 corner{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
        Vector3 w = t->TransformPoint(corner);
        if (i == 0)
            out.SetMinMax(w, w);
        else
            out.Encapsulate(w);
    }
    return out;
}

}  // namespace engine
