// Children in a grid of equal cells, row by row from the top-left, `spacing` apart. With
// constraintCount > 0 each row holds that many cells; with 0, as many as fit the width (at
// least one).
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
    REFLECT_TYPE(GridLayoutGroup)
  public:
    Vector2 cellSize{100.f, 100.f};
    Vector2 spacing;
    int constraintCount = 0;

    // Cells a row holds in a free width of `width`.
    int Columns(float width) const;

  protected:
    void Place(std::vector<RectTransform*>& items, Area area) override;
};

}  // namespace engine
