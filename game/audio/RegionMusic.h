// A play scene's own sound: the race music the sound manager changes to at the countdown and the
// end sequence plays, in place of the clip catalogue's GamePlaySound, and the region's air (wind,
// birds, crickets) looped on the ambience channel from the countdown until the scene goes, so
// each region sounds like its own place. It sits among a region's own objects
// (content/levels/regionN/region.json); a region without one races to the catalogue's clip and
// has no ambience.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

class SoundManager;

class RegionMusic : public engine::Behaviour {
    REFLECT_TYPE(RegionMusic)
  public:
    std::shared_ptr<engine::AudioClip> GamePlaySound;
    std::shared_ptr<engine::AudioClip> GamePlayAmbience;

    // The race music of the loaded scenes: the first RegionMusic's clip, else the catalogue's
    // GamePlaySound of `sound`; null without either.
    static std::shared_ptr<engine::AudioClip> Of(const SoundManager* sound);
    // The loaded region's ambience, null without one.
    static std::shared_ptr<engine::AudioClip> AmbienceOfRegion();

    // The sound manager outlives the race: the region's air stays with the region.
    void OnDestroy() override;
};
