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
    for (Canvas* c : FindObjectsOfType<Canvas>())
        if (c->enabled()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return out;
}

}  // namespace engine
