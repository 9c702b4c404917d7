// The rectangle of a UI element inside its parent's rectangle. It sits beside the object's
// Transform (which keeps rotation and localScale); anchors and pivot are fractions of the parent
// rectangle, offsets are in canvas units.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform : public Component {
    REFLECT_TYPE(RectTransform)
  public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    // Position of the pivot relative to the anchor reference point.
    Vector2 anchoredPosition;
    // Size minus the size spanned by the anchors.
    Vector2 sizeDelta{100.f, 100.f};

    // Lower-left and upper-right corners relative to their anchors; derived from
    // anchoredPosition, sizeDelta and pivot, and writing them moves those.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    // The parent's RectTransform, if any.
    RectTransform* parentRect() const;
    // This rectangle in the same space as `parent`, the parent's rectangle.
    Rect RectIn(const Rect& parent) const;
    // Local rectangle, origin at own pivot, with the root canvas spanning `rootSize`.
    Rect rect() const { return rect(rootSize); }
    Rect rect(Vector2 root) const;
    // In canvas space: walks up through the parent rectangles; the topmost one spans
    // (0,0)-(root). A front end passes its window size divided by the canvas scale.
    Rect WorldRect(Vector2 root) const;

    // Size of a root canvas in canvas units when nobody says otherwise (the front end sets it
    // from its window); headless runs keep the default.
    static inline Vector2 rootSize{1280.f, 720.f};

  private:
    Rect ParentRect(Vector2 root) const;
};

}  // namespace engine
