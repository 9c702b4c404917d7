// The end camera of a race: it drops confetti over its target when it comes on, then circles the
// target by a fixed step each frame, always looking at it.
#pragma once

#include "engine/core/World.h"
#include "engine/render/Camera.h"

class EndCamPos : public engine::Behaviour {
    REFLECT_TYPE(EndCamPos)
  public:
    static inline engine::Handle<EndCamPos> Instance;
    engine::Handle<engine::GameObject> Confeti;  // template of the confetti effect
    engine::Handle<engine::Camera> endCamera;    // its own camera, taken at creation
    engine::Handle<engine::Transform> target;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;
};
