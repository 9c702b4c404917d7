// A scroll view: moves its content rectangle inside the viewport. normalizedPosition (0,0) shows
// the content's lower-left corner, (0,1) its top-left, as players of the engine expect.
//
// The view owns the position and its scrollbars follow it both ways: moving the view sets the
// bars (without their onValueChanged), and a bar moved by a player or by a screen's code
// (Scrollbar::SetValue) moves the view. So a screen that sets a bar while it starts keeps what it
// set, whichever of the two starts first. A bar's value reads along its own direction: a
// TopToBottom bar is 0 at the top of the content, a RightToLeft bar 0 at its right; the others
// read as normalizedPosition does. The bars are the ones named when the view wakes.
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

    void Awake() override;
    void Start() override;

  private:
    RectTransform* View() const;
    void Follow(Scrollbar* bar, bool vertical);
};

}  // namespace engine
