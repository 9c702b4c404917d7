/*
 * Turns frame time into a factor between 0 and 1, bends it with an easing curve and hands the
 * result to Apply, which a derived class supplies. Play sets the direction, rearms the delay and
 * enables the component; Update then moves factor_ and passes it to Sample, which stores and
 * applies it. factor_ holds the uneased value, so turning round midway carries on from the same
 * point.
 */
#include "sdk/tween/Tweener.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

namespace sdk {

REGISTER_TYPE(Tweener) {
    t.Base<engine::Behaviour>();
    FIELDS(duration, delay, style, ease, ignoreTimeScale);
    t.Op("ResetToBeginning", &Tweener::ResetToBeginning);
    t.Op("PlayForward", &Tweener::PlayForward);
    t.Op("PlayReverse", &Tweener::PlayReverse);
    t.Op("Sample", &Tweener::Sample);
    t.Op("tweenFactor", &Tweener::tweenFactor);
}

float Ease(TweenEase ease, float t) {
    t = engine::Mathf::Clamp01(t);
    switch (ease) {
        case TweenEase::Linear:
            return t;
        case TweenEase::EaseIn:
            return t * t;
        case TweenEase::EaseOut:
            return 1.f - (1.f - t) * (1.f - t);
        case TweenEase::EaseInOut:
            return t < 0.5f ? 2 * t * t : 1.f - 2 * (1 - t) * (1 - t);
        case TweenEase::BounceOut: {
            // The usual four-arc bounce.
            const float n = 7.5625f, d = 2.75f;
            if (t < 1 / d) return n * t * t;
            // The comma shifts t to the middle of its arc first, then gives the height; at t = 1
            // the last arc gives 7.5625 * 0.002066 + 0.984375 = 1.
            if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
            if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
            return t -= 2.625f / d, n * t * t + 0.984375f;
        }
    }
    return t;
}

void Tweener::ResetToBeginning() {
    Sample(direction_ > 0 ? 0.f : 1.f);
}

void Tweener::PlayForward() {
    Play(true);
}
void Tweener::PlayReverse() {
    Play(false);
}

void Tweener::Play(bool forward) {
    direction_ = forward ? 1.f : -1.f;
    delayLeft_ = delay;
    SetEnabled(true);
}

void Tweener::Sample(float factor) {
    factor_ = engine::Mathf::Clamp01(factor);
    Apply(Ease(ease, factor_));
}

void Tweener::Update() {
    float dt = ignoreTimeScale ? engine::Time::unscaledDeltaTime : engine::Time::deltaTime;
    if (delayLeft_ > 0.f) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0.f) return;
        // With 0.05 s of delay left and a 0.08 s frame, 0.03 s still moves the factor.
        dt = -delayLeft_;  // what is left of this frame after the delay
        delayLeft_ = 0.f;
    }
    float f = duration > 0.f ? factor_ + direction_ * dt / duration : (direction_ > 0 ? 1.f : 0.f);
    switch (style) {
        case TweenStyle::Once:
            if (f >= 1.f || f <= 0.f) {
                // Sample clamps the overshoot, so the factor lands exactly on 0 or 1. Disabling
                // comes before onFinished so that a callback which plays the tween again leaves it
                // enabled.
                Sample(f);
                SetEnabled(false);
                if (onFinished) onFinished();
                return;
            }
            break;
        case TweenStyle::Loop:
            // Wraps both ways: 1.2 becomes 0.2 and, in reverse, -0.2 becomes 0.8.
            f -= std::floor(f);
            break;
        case TweenStyle::PingPong:
            if (f > 1.f) {
                f = 2.f - f;
                direction_ = -1.f;
            } else if (f < 0.f) {
                f = -f;
                direction_ = 1.f;
            }
            break;
    }
    Sample(f);
}

}  // namespace sdk
