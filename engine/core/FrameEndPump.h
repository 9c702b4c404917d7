// A foothold in the frame loop for services that are not scene objects (the ad and analytics
// stand-ins): a component on a persistent object that runs its callback at the end of every frame,
// one per name and world.
#pragma once

#include <functional>

#include "engine/core/World.h"

namespace engine {

class FrameEndPump : public Behaviour {
    REFLECT_TYPE(FrameEndPump)
  public:
    using Tick = std::function<void(float dt)>;
    // Makes sure the current world has a pump on an object named `objectName` that runs `tick`
    // after LateUpdate every frame; false when there is no world (work then waits for one).
    static bool Ensure(const char* objectName, Tick tick);

    void OnEnable() override;
    void OnDisable() override;

  private:
    struct System : WorldSystem {
        FrameEndPump* owner = nullptr;
        void FrameEnd(float dt) override {
            if (owner->tick_) owner->tick_(dt);
        }
    };
    System system_;
    World* world_ = nullptr;
    Tick tick_;
};

}  // namespace engine
