// Children in a row, left to right, `spacing` apart. Each keeps its own width; with
// childControlHeight it spans the row's height.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalLayoutGroup : public LayoutGroup {
    REFLECT_TYPE(HorizontalLayoutGroup)
  public:
    float spacing = 0;
    bool childControlHeight = true;

  protected:
    void Place(std::vector<RectTransform*>& items, Area area) override;
};

}  // namespace engine
