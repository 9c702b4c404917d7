// The screen speed effect shown while boosting: motion blur and vignette fade in up to their
// limits, and the selected jet's nitro flame shows; without the boost they fade out again.
#pragma once

#include "engine/core/World.h"
#include "engine/render/MotionBlur.h"
#include "engine/render/Vignette.h"

class SpeedEffect : public engine::Behaviour {
    REFLECT_TYPE(SpeedEffect)
  public:
    static inline engine::Handle<SpeedEffect> instance;
    engine::Handle<engine::MotionBlur> motion;
    engine::Handle<engine::Vignette> Vignette;
    static inline bool showEffect = false;
    float motionLimit = 0.6f;
    float vignetteLimit = 0.5f;
    engine::Handle<engine::GameObject> JetEffects;

    void SetSpeedEffect(bool value);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
