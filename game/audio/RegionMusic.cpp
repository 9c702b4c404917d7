/*
 * Finds the loaded region's clips by searching the scene at each call, so nothing cached outlives
 * a scene change.
 */
#include "game/audio/RegionMusic.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/audio/SFX_Sounds.h"
#include "game/audio/SoundManager.h"

std::shared_ptr<engine::AudioClip> RegionMusic::Of(const SoundManager* sound) {
    // A region object with an empty GamePlaySound falls through to the catalogue as well.
    if (RegionMusic* own = engine::FindObjectOfType<RegionMusic>(); own && own->GamePlaySound)
        return own->GamePlaySound;
    return sound && sound->SFX_spounds ? sound->SFX_spounds->GamePlaySound : nullptr;
}

std::shared_ptr<engine::AudioClip> RegionMusic::AmbienceOfRegion() {
    RegionMusic* own = engine::FindObjectOfType<RegionMusic>();
    return own ? own->GamePlayAmbience : nullptr;
}

void RegionMusic::OnDestroy() {
    // The manager may already be gone; without an ambience clip there is nothing to match and
    // stop.
    if (SoundManager* sound = SoundManager::instance.get(); sound && GamePlayAmbience)
        sound->StopAmbiance(GamePlayAmbience);
}

REGISTER_TYPE(RegionMusic) {
    t.Base<engine::Behaviour>();
    t.Field("GamePlaySound", &RegionMusic::GamePlaySound);
    t.Field("GamePlayAmbience", &RegionMusic::GamePlayAmbience);
}
