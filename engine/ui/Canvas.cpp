#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Enabled canvases and the world each woke in, so the draw order never searches the scene.
struct Entry {
    Canvas* canvas;
    const World* world;
};
std::vector<Entry>& Enabled() {
    static std::vector<Entry> list;
    return list;
}
}  // namespace

REGISTER_TYPE(Canvas) {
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
    const World* world = World::CurrentOrNull();
    for (const Entry& e : Enabled())
        if (e.world == world && !e.canvas->isDestroyed()) out.push_back(e.canvas);
    // Stable insertion by sortingOrder, ties in creation order (a library stable sort would take
    // a buffer each call).
    auto before = [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                  : a->GetInstanceID() < b->GetInstanceID();
    };
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && before(out[j], out[j - 1]); --j) std::swap(out[j], out[j - 1]);
}

void Canvas::OnEnable() {
    Enabled().push_back({this, World::CurrentOrNull()});
}

void Canvas::OnDisable() {
    std::erase_if(Enabled(), [this](const Entry& e) { return e.canvas == this; });
}

}  // namespace engine
