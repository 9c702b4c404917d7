#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

DIRTBIKE_REGISTER(Canvas) {
    t.Base<Behaviour>();
    FIELDS(renderMode, sortingOrder, planeDistance, pixelPerfect);
    t.Op("isRootCanvas", &Canvas::isRootCanvas);
}

bool Canvas::isRootCanvas() const {
    Transform* p = transform()->parent();
    return !p || !p->gameObject()->GetComponentInParent<Canvas>();
}

std::vector<Canvas*> Canvas::DrawOrder() {
    std::vector<Canvas*> out;
    DrawOrder(out);
    return out;
}

void Canvas::DrawOrder(std::vector<Canvas*>& out) {
    out.clear();
    for (auto& go : World::Current().objects()) {
        if (go->isDestroyed() || !go->activeInHierarchy()) continue;
        if (go->scene() && go->scene()->isHidden()) continue;
        for (auto& c : go->components())
            if (auto* canvas = dynamic_cast<Canvas*>(c.get());
                canvas && !c->isDestroyed() && canvas->enabled())
                out.push_back(canvas);
    }
    // Stable insertion by sortingOrder (a library stable sort would take a buffer each call).
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j]->sortingOrder < out[j - 1]->sortingOrder; --j)
            std::swap(out[j], out[j - 1]);
}

}  // namespace engine
