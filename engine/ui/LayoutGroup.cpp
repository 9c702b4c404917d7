#include "engine/ui/LayoutGroup.h"

#include "engine/core/Reflection.h"

namespace engine {

void LayoutGroup::Layout() {
    RectTransform* self = GetComponent<RectTransform>();
    if (!self) return;
    std::vector<RectTransform*> items;
    for (Transform* c : transform()->children())
        if (c->gameObject()->activeSelf())
            if (auto* r = c->gameObject()->GetComponent<RectTransform>()) items.push_back(r);
    Rect own = self->rect();
    Area area{own.width - padding.left - padding.right, own.height - padding.top - padding.bottom};
    Place(items, area);
}

void LayoutGroup::Put(RectTransform& item, float x, float y, Vector2 size) const {
    // Top-left anchors and pivot: the anchored position is the offset from the group's top-left
    // corner (y grows upwards in rectangles, so downwards is negative).
    item.anchorMin = item.anchorMax = item.pivot = {0.f, 1.f};
    item.anchoredPosition = {padding.left + x, -(padding.top + y)};
    item.sizeDelta = size;
}

REGISTER_TYPE(RectOffset) {
    FIELDS(left, right, top, bottom);
}

REGISTER_TYPE(LayoutGroup) {
    t.Base<Behaviour>();
    FIELDS(padding);
    t.Op("Layout", &LayoutGroup::Layout);
}

}  // namespace engine
