// Moves every enabled animator and legacy animation on at the end of each frame (after LateUpdate)
// and runs the IK pass. Components join it when enabled; it attaches itself to the current world.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/World.h"

namespace engine {

class Animator;
class Animation;

class AnimationSystem final : public WorldSystem {
  public:
    static AnimationSystem& Get();
    void FrameEnd(float dt) override;

    void Add(Animator* a);
    void Remove(Animator* a);
    void Add(Animation* a);
    void Remove(Animation* a);
    const std::vector<Animator*>& animators() const { return animators_; }

  private:
    void Attach();
    std::vector<Animator*> animators_;
    std::vector<Animation*> animations_;
    uint64_t world_ = 0;
};

}  // namespace engine
