/*
 * Holds the position and the handle size inside 0..1 whether they come from a call or from loaded
 * data. Snap is the shared gate for the value, and SetValue alone raises onValueChanged.
 */
#include "engine/ui/Scrollbar.h"

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace engine {

REGISTER_TYPE(Scrollbar) {
    t.Base<Selectable>();
    FIELDS(value, size, numberOfSteps, direction, onValueChanged);
    t.Op("SetValue", &Scrollbar::SetValue);
    t.Op("SetValueWithoutNotify", &Scrollbar::SetValueWithoutNotify);
    t.Op("SetSize", &Scrollbar::SetSize);
}

float Scrollbar::Snap(float v) const {
    v = Mathf::Clamp01(v);
    // With 5 steps there are 4 gaps, so 0.6 becomes Round(2.4) / 4 = 0.5. A count of 0 or 1 leaves
    // the bar continuous and keeps the divisor above zero.
    if (numberOfSteps > 1) {
        float steps = static_cast<float>(numberOfSteps - 1);
        v = Mathf::Round(v * steps) / steps;
    }
    return v;
}

void Scrollbar::SetValue(float v) {
    float s = Snap(v);
    if (s == value) return;
    value = s;
    onValueChanged.Invoke(value);
}

void Scrollbar::SetValueWithoutNotify(float v) {
    value = Snap(v);
}

void Scrollbar::SetSize(float s) {
    size = Mathf::Clamp01(s);
}

void Scrollbar::Awake() {
    value = Snap(value);
    size = Mathf::Clamp01(size);
}

}  // namespace engine
