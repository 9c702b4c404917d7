// Steps every enabled particle system at the end of each frame (after LateUpdate), on scaled or
// unscaled time as each one says. Systems join it when enabled; it attaches itself to the current
// world.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/World.h"

namespace engine {

class ParticleSystem;
class TrailRenderer;

class ParticleSimulation final : public WorldSystem {
  public:
    static ParticleSimulation& Get();
    void FrameEnd(float dt) override;

    void Add(ParticleSystem* s);
    void Remove(ParticleSystem* s);
    void Add(TrailRenderer* t);
    void Remove(TrailRenderer* t);
    const std::vector<ParticleSystem*>& systems() const { return systems_; }

  private:
    void Attach();
    std::vector<ParticleSystem*> systems_;
    std::vector<TrailRenderer*> trails_;
    uint64_t world_ = 0;
};

}  // namespace engine
