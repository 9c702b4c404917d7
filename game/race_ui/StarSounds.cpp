/*
 * Plays StarSound on each enabling, or nothing when the sound manager or its sound set is missing.
 */
#include "game/race_ui/StarSounds.h"

#include "engine/core/Reflection.h"
#include "game/audio/SoundManager.h"

void StarSounds::OnEnable() {
    if (SoundManager* s = SoundManager::instance.get())
        if (s->SFX_spounds) s->PlaySoundSFX(s->SFX_spounds->StarSound);
}

REGISTER_TYPE(StarSounds) {
    t.Base<engine::Behaviour>();
}
