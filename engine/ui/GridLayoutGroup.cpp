/*
 * Places children in cells of one fixed size, numbering them row by row; Place asks Columns once
 * for the row length and derives each cell from the index.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"

namespace engine {

int GridLayoutGroup::Columns(float width) const {
    if (constraintCount > 0) return constraintCount;
    float step = cellSize.x + spacing.x;
    if (step <= 0.f) return 1;
    // The last cell needs no gap after it, so one spacing is added to the width: 320 wide with
    // cells of 100 and spacing 10 gives 330 / 110 = 3.
    return std::max(1, static_cast<int>(std::floor((width + spacing.x) / step)));
}

void GridLayoutGroup::Place(std::vector<RectTransform*>& items, Area area) {
    int columns = Columns(area.width);
    for (size_t i = 0; i < items.size(); ++i) {
        int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        Put(*items[i], static_cast<float>(col) * (cellSize.x + spacing.x),
            static_cast<float>(row) * (cellSize.y + spacing.y), cellSize);
    }
}

REGISTER_TYPE(GridLayoutGroup) {
    t.Base<LayoutGroup>();
    FIELDS(cellSize, spacing, constraintCount);
}

}  // namespace engine
