// A play scene's own race music: the clip the sound manager changes to at the countdown and the
// end sequence plays, in place of the clip catalogue's GamePlaySound, so each region can sound
// like its own place. It sits among a region's own objects (content/levels/regionN/region.json);
// a region without one races to the catalogue's clip.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

class SoundManager;

class RegionMusic : public engine::Behaviour {
    REFLECT_TYPE(RegionMusic)
  public:
    std::shared_ptr<engine::AudioClip> GamePlaySound;

    // The race music of the loaded scenes: the first RegionMusic's clip, else the catalogue's
    // GamePlaySound of `sound`; null without either.
    static std::shared_ptr<engine::AudioClip> Of(const SoundManager* sound);
};
