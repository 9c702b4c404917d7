/*
 * Scales the object along a cosine wave above the scale it had on enabling, which OnEnable must
 * record before Update multiplies it and OnDisable puts back.
 */
#include "sdk/tween/AttentionTween.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

namespace sdk {

REGISTER_TYPE(AttentionTween) {
    t.Base<engine::Behaviour>();
    FIELDS(scaleAmount, period, ignoreTimeScale);
}

void AttentionTween::OnEnable() {
    rest_ = transform()->localScale();
    time_ = 0.f;
}

void AttentionTween::Update() {
    time_ += ignoreTimeScale ? engine::Time::unscaledDeltaTime : engine::Time::deltaTime;
    float phase = period > 0.f ? time_ / period : 0.f;
    // 0 at rest, 1 at the peak of each pulse, smooth at both ends.
    float k = 0.5f * (1.f - std::cos(2.f * engine::Mathf::PI * phase));
    // With the defaults, 0.4 s gives phase 0.5 and k 1, so 1.2 times rest_. Multiplying rest_, not
    // the current scale, keeps pulses from piling up.
    transform()->SetLocalScale(rest_ * (1.f + (scaleAmount - 1.f) * k));
}

void AttentionTween::OnDisable() {
    transform()->SetLocalScale(rest_);
}

}  // namespace sdk
