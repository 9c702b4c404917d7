/*
 * Keeps a value inside the slider's range and stretches an optional fill rectangle to match it.
 * Setting, silent setting and waking all pass through ClampValue and then UpdateFill; SetValue
 * alone raises onValueChanged.
 */
#include "engine/ui/Slider.h"

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace engine {

REGISTER_TYPE(Slider) {
    t.Base<Selectable>();
    FIELDS(minValue, maxValue, wholeNumbers, value, direction, onValueChanged, fillRect);
    t.Op("SetValue", &Slider::SetValue);
    t.Op("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);
    t.Op("normalizedValue", &Slider::normalizedValue);
    t.Op("SetNormalizedValue", &Slider::SetNormalizedValue);
}

float Slider::ClampValue(float v) const {
    // A reversed range is read as its sorted self rather than pinning everything to one end.
    float lo = Mathf::Min(minValue, maxValue), hi = Mathf::Max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers) v = Mathf::Round(v);
    return v;
}

void Slider::SetValue(float v) {
    float c = ClampValue(v);
    // Compared after clamping, so pushing further past an end where the value already sits raises
    // no event.
    if (c == value) return;
    value = c;
    // The fill is updated before the event, so listeners see it in step with the value.
    UpdateFill();
    onValueChanged.Invoke(value);
}

void Slider::SetValueWithoutNotify(float v) {
    value = ClampValue(v);
    UpdateFill();
}

float Slider::normalizedValue() const {
    // An empty range has no usable fraction and reads as 0.
    if (Mathf::Approximately(minValue, maxValue)) return 0.f;
    return Mathf::InverseLerp(minValue, maxValue, value);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(Mathf::Lerp(minValue, maxValue, t));
}

void Slider::Awake() {
    value = ClampValue(value);
    UpdateFill();
}

void Slider::UpdateFill() {
    RectTransform* fill = fillRect.get();
    if (!fill) return;
    float t = normalizedValue();
    // The anchors carry the fraction: at t = 0.25, RightToLeft spans x from 0.75 to 1.
    switch (direction) {
        case Direction::LeftToRight:
            fill->anchorMin = {0, 0}, fill->anchorMax = {t, 1};
            break;
        case Direction::RightToLeft:
            fill->anchorMin = {1 - t, 0}, fill->anchorMax = {1, 1};
            break;
        case Direction::BottomToTop:
            fill->anchorMin = {0, 0}, fill->anchorMax = {1, t};
            break;
        case Direction::TopToBottom:
            fill->anchorMin = {0, 1 - t}, fill->anchorMax = {1, 1};
            break;
    }
    // With no offset and no size delta the fill lies exactly on its anchors.
    fill->anchoredPosition = {0, 0};
    fill->sizeDelta = {0, 0};
}

}  // namespace engine
