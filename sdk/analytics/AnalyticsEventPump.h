// The analytics SDKs' foothold in the frame loop: a component on a hidden object that survives
// scene loads and, at the end of every frame, runs the continuations of background work.
#pragma once

#include "engine/core/World.h"

namespace sdk {

class AnalyticsEventPump : public engine::Behaviour {
    DIRTBIKE_TYPE(AnalyticsEventPump)
  public:
    static constexpr const char* kObjectName = "AnalyticsEvents";

    // Makes sure the current world has one; false when there is no world.
    static bool Ensure();

    void OnEnable() override;
    void OnDisable() override;

  private:
    struct System : engine::WorldSystem {
        void FrameEnd(float dt) override;
    };
    System system_;
    engine::World* world_ = nullptr;
};

}  // namespace sdk
