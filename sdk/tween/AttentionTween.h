// An attention animation: the object's scale pulses while the component is enabled and returns
// to what it was when it is disabled. Enabling it is all a screen has to do.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace sdk {

class AttentionTween : public engine::Behaviour {
    REFLECT_TYPE(AttentionTween)
  public:
    float scaleAmount = 1.2f;  // peak scale, relative to the resting scale
    float period = 0.8f;       // seconds per pulse
    bool ignoreTimeScale = true;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

  private:
    engine::Vector3 rest_ = engine::Vector3::one();
    float time_ = 0.f;
};

}  // namespace sdk
