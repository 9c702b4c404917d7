// The ad SDK's foothold in the frame loop: a component on a hidden object that survives scene
// loads. At the end of every frame it advances the SDK's timers in real time and delivers the
// events queued since the last frame.
#pragma once

#include "engine/core/World.h"

namespace sdk {

class AdEventPump : public engine::Behaviour {
    DIRTBIKE_TYPE(AdEventPump)
  public:
    static constexpr const char* kObjectName = "AdMediationEvents";

    // Makes sure the current world has one (one per world, whichever SDK instance is current);
    // false when there is no world.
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
