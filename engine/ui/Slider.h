// A value between minValue and maxValue, dragged by the player or set in code. SetValue clamps
// (and rounds for wholeNumbers) and raises onValueChanged when the value moves; scene files write
// the starting value, brought into range when the slider wakes.
#pragma once

#include "engine/ui/PersistentEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Slider : public Selectable {
    REFLECT_TYPE(Slider)
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0.f;
    float maxValue = 1.f;
    bool wholeNumbers = false;
    float value = 0.f;
    Direction direction = Direction::LeftToRight;
    UnityEventFloat onValueChanged;
    // The fill, when set: stretched over the part of the slider's rectangle from the start of the
    // track to the value, whichever way the value moves.
    Handle<RectTransform> fillRect;

    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // 0 at minValue, 1 at maxValue.
    float normalizedValue() const;
    void SetNormalizedValue(float t);
    // The value as SetValue would store it.
    float ClampValue(float v) const;

    void Awake() override;

  private:
    void UpdateFill();
};
REFLECT_ENUM(Slider::Direction, LeftToRight, RightToLeft, BottomToTop, TopToBottom)

}  // namespace engine
