// Steps every enabled particle system at the end of each frame (after LateUpdate), on scaled or
// unscaled time as each one says. Systems join it when enabled; there is one per world
// (world.Service).
#pragma once

#include <vector>

#include "engine/core/World.h"

namespace engine {

class ParticleSystem;
class TrailRenderer;

class ParticleSimulation final : public WorldService, public WorldSystem {
  public:
    explicit ParticleSimulation(World& world);
    ~ParticleSimulation() override;
    // The one of the world `c` lives in.
    static ParticleSimulation& Of(const Component& c);
    void FrameEnd(float dt) override;

    // Between a system's Awake and its OnDestroy: the list of enabled ones has room for them all,
    // so enabling one mid-race (an explosion) allocates nothing.
    void Known(ParticleSystem* s);
    void Forgotten(ParticleSystem* s);
    void Add(ParticleSystem* s);
    void Remove(ParticleSystem* s);
    void Add(TrailRenderer* t);
    void Remove(TrailRenderer* t);
    const std::vector<ParticleSystem*>& systems() const { return systems_; }

  private:
    World& world_;
    std::vector<ParticleSystem*> systems_;
    size_t known_ = 0;
    std::vector<TrailRenderer*> trails_;
};

}  // namespace engine
