// Children in a column, top to bottom, `spacing` apart. Each keeps its own height; with
// childControlWidth it spans the column's width.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

class VerticalLayoutGroup : public LayoutGroup {
    REFLECT_TYPE(VerticalLayoutGroup)
  public:
    float spacing = 0;
    bool childControlWidth = true;

  protected:
    void Place(std::vector<RectTransform*>& items, Area area) override;
};

}  // namespace engine
