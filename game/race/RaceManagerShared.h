// Small helpers the race manager's parts (GameManager, RaceStart, RaceAmmunition, RaceCompletion)
// share: the sound effects they play, the level as design events name it, a null-safe show.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "game/audio/SFX_Sounds.h"
#include "game/audio/SoundManager.h"
#include "game/state/GameConstants.h"

namespace race_manager {

using ClipOf = SFX_Sounds::Clip SFX_Sounds::*;

inline void PlaySfx(ClipOf clip) {
    SoundManager* sound = SoundManager::instance.get();
    if (sound && sound->SFX_spounds) sound->PlaySoundSFX(sound->SFX_spounds.get()->*clip);
}

inline void PauseAllSound() {
    if (SoundManager::instance) SoundManager::instance->PauseAllSound();
}

inline std::string LevelSuffix() {
    return "Level_" + std::to_string(GameConstants::levelToReport);
}

inline void SetActive(const engine::Handle<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace race_manager
