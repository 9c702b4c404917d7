// A scroll view: moves its content rectangle inside the viewport. normalizedPosition (0,0) shows
// the content's lower-left corner, (0,1) its top-left, as players of the engine expect.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

class ScrollRect : public Behaviour {
    REFLECT_TYPE(ScrollRect)
  public:
    Handle<RectTransform> content;
    // The visible window; the scroll view's own rectangle when unset.
    Handle<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1.f;
    Handle<Scrollbar> horizontalScrollbar;
    Handle<Scrollbar> verticalScrollbar;
    Vector2 normalizedPosition{0.f, 1.f};

    // Clamped to 0..1 per axis; places the content and its scrollbars. An axis that is off, or
    // whose content fits in the viewport, does not move.
    void SetNormalizedPosition(Vector2 p);
    void SetHorizontalNormalizedPosition(float x) {
        SetNormalizedPosition({x, normalizedPosition.y});
    }
    void SetVerticalNormalizedPosition(float y) {
        SetNormalizedPosition({normalizedPosition.x, y});
    }
    // Moves the content by a scroll-wheel or drag delta in canvas units.
    void Scroll(Vector2 delta);

    void Start() override;

  private:
    RectTransform* View() const;
};

}  // namespace engine
