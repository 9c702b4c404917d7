// Base of the tween components: a factor that runs from 0 to 1 over `duration` while the
// component is enabled, shaped by an easing curve, once, looping or back and forth. Finishing a
// one-shot tween disables the component. UI tweens run in real time by default, so they still
// move on screens that stop the game's clock.
#pragma once

#include <functional>

#include "engine/core/Behaviour.h"

namespace sdk {

enum class TweenStyle { Once, Loop, PingPong };
REFLECT_ENUM(TweenStyle, Once, Loop, PingPong)

enum class TweenEase { Linear, EaseIn, EaseOut, EaseInOut, BounceOut };
REFLECT_ENUM(TweenEase, Linear, EaseIn, EaseOut, EaseInOut, BounceOut)

class Tweener : public engine::Behaviour {
    REFLECT_TYPE(Tweener)
  public:
    float duration = 1.f;  // seconds for 0 to 1
    float delay = 0.f;     // seconds before it starts moving, after each Play
    TweenStyle style = TweenStyle::Once;
    TweenEase ease = TweenEase::Linear;
    bool ignoreTimeScale = true;
    // Called when a one-shot run reaches its end.
    std::function<void()> onFinished;

    // Back to the start of the current direction, applied at once.
    void ResetToBeginning();
    // Enables the component and runs towards 1 (forward) or 0, from where the factor stands.
    void PlayForward();
    void PlayReverse();
    void Play(bool forward);
    // Jumps to a factor and applies it.
    void Sample(float factor);

    float tweenFactor() const { return factor_; }
    bool playingForward() const { return direction_ > 0; }

    void Update() override;

  protected:
    // Applies the eased value (0 at the start, 1 at the end; may overshoot for some eases).
    virtual void Apply(float value) = 0;

  private:
    float factor_ = 0.f;
    float direction_ = 1.f;
    float delayLeft_ = 0.f;
};

float Ease(TweenEase ease, float t);

}  // namespace sdk
