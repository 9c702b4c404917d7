// Moves every enabled animator and legacy animation on at the end of each frame (after LateUpdate)
// and runs the IK pass. Components join it when enabled; there is one per world
// (world.Service).
#pragma once

#include <vector>

#include "engine/core/World.h"

namespace engine {

class Animator;
class Animation;

class AnimationSystem final : public WorldService, public WorldSystem {
  public:
    explicit AnimationSystem(World& world);
    ~AnimationSystem() override;
    // The one of the world `c` lives in.
    static AnimationSystem& Of(const Component& c);
    void FrameEnd(float dt) override;

    void Add(Animator* a);
    void Remove(Animator* a);
    void Add(Animation* a);
    void Remove(Animation* a);
    const std::vector<Animator*>& animators() const { return animators_; }

  private:
    World& world_;
    std::vector<Animator*> animators_;
    std::vector<Animation*> animations_;
};

}  // namespace engine
