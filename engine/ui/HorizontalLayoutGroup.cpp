/*
 * Walks the children with a running x that grows by each item's width plus the spacing, so no gap
 * comes before the first one.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/core/Reflection.h"

namespace engine {

void HorizontalLayoutGroup::Place(std::vector<RectTransform*>& items, Area area) {
    float x = 0;
    for (RectTransform* item : items) {
        Vector2 size = item->sizeDelta;
        if (childControlHeight) size.y = area.height;
        Put(*item, x, 0, size);
        x += size.x + spacing;
    }
}

REGISTER_TYPE(HorizontalLayoutGroup) {
    t.Base<LayoutGroup>();
    FIELDS(spacing, childControlHeight);
}

}  // namespace engine
