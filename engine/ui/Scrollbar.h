// A scroll position 0..1 with a handle covering `size` of the track.
#pragma once

#include "engine/ui/PersistentEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Scrollbar : public Selectable {
    REFLECT_TYPE(Scrollbar)
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float value = 0.f;  // 0..1
    float size = 0.2f;  // 0..1, the handle's share of the track
    // Positions the handle can stop at; 0 for a continuous bar.
    int numberOfSteps = 0;
    Direction direction = Direction::LeftToRight;
    UnityEventFloat onValueChanged;

    // Clamped to 0..1 and snapped to the steps; onValueChanged when it moves.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    void SetSize(float s);

    void Awake() override;

  private:
    float Snap(float v) const;
};
REFLECT_ENUM(Scrollbar::Direction, LeftToRight, RightToLeft, BottomToTop, TopToBottom)

}  // namespace engine
