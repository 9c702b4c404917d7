// Advances every active audio source at the end of each frame (after LateUpdate) by the scaled
// frame time, or by the real one for sources that play through pauses (ignoreListenerPause).
// Sources join it when they are enabled; there is one per world (world.Service).
#pragma once

#include <vector>

#include "engine/core/World.h"

namespace engine {

class AudioSource;

class AudioSystem final : public WorldService, public WorldSystem {
  public:
    explicit AudioSystem(World& world);
    ~AudioSystem() override;
    // The one of the world `c` lives in.
    static AudioSystem& Of(const Component& c);
    void FrameEnd(float dt) override;

    void Add(AudioSource* s);
    void Remove(AudioSource* s);
    const std::vector<AudioSource*>& sources() const { return sources_; }

  private:
    World& world_;
    std::vector<AudioSource*> sources_;
};

}  // namespace engine
