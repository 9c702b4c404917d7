/*
 * Stacks items from a running y: heights 20 and 30 with spacing 5 land at 0 and 25. The size is
 * worked out on a copy and handed to Put.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/core/Reflection.h"

namespace engine {

void VerticalLayoutGroup::Place(std::vector<RectTransform*>& items, Area area) {
    float y = 0;
    for (RectTransform* item : items) {
        Vector2 size = item->sizeDelta;
        if (childControlWidth) size.x = area.width;
        Put(*item, 0, y, size);
        y += size.y + spacing;
    }
}

REGISTER_TYPE(VerticalLayoutGroup) {
    t.Base<LayoutGroup>();
    FIELDS(spacing, childControlWidth);
}

}  // namespace engine
