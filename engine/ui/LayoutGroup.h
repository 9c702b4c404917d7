// Lays out the children of a UI element (their RectTransforms) in a row, a column or a grid,
// inside the element's own rectangle less its padding, with spacing between them. Menus and lists
// are written as a group and its items instead of an offset per item. Runs when enabled and after
// every LateUpdate, so items added, removed, shown or hidden take their places the same frame.
// Inactive children take no place. Each child's anchors and pivot are set to the top-left corner.
#pragma once

#include <vector>

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Space kept free inside a rectangle's edges, in canvas units.
struct RectOffset {
    REFLECT_RECORD(RectOffset)
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Behaviour {
    REFLECT_TYPE(LayoutGroup)
  public:
    RectOffset padding;

    // Places the children now.
    void Layout();
    void OnEnable() override { Layout(); }
    void LateUpdate() override { Layout(); }

  protected:
    // The free area inside the padding.
    struct Area {
        float width = 0, height = 0;
    };
    // Where each child goes, in the free area (x right, y down from its top-left corner); the
    // item's own size is passed in and may be replaced.
    virtual void Place(std::vector<RectTransform*>& items, Area area) = 0;
    // Puts `item` at (x, y) from the free area's top-left corner with the given size.
    void Put(RectTransform& item, float x, float y, Vector2 size) const;
};

}  // namespace engine
