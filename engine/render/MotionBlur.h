// Frame blending: each frame keeps `blurAmount` of the one before it.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class MotionBlur : public Behaviour {
    REFLECT_TYPE(MotionBlur)
  public:
    // 0 none .. 0.92 the most a front end blends, like the engine players know.
    float blurAmount = 0.8f;
    bool extraBlur = false;

    static constexpr float kMaxBlur = 0.92f;
    // The amount a front end should use: clamped into 0..kMaxBlur.
    float frameBlending() const;
};

}  // namespace engine
