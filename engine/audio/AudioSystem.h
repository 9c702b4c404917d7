// Advances every active audio source at the end of each frame (after LateUpdate) by the scaled
// frame time. Sources join it when they are enabled; it attaches itself to the current world.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/World.h"

namespace engine {

class AudioSource;

class AudioSystem final : public WorldSystem {
  public:
    static AudioSystem& Get();
    void FrameEnd(float dt) override;

    void Add(AudioSource* s);
    void Remove(AudioSource* s);
    const std::vector<AudioSource*>& sources() const { return sources_; }

  private:
    // Follows the current world; a new world starts with an empty list.
    void Attach();
    std::vector<AudioSource*> sources_;
    uint64_t world_ = 0;
};

}  // namespace engine
