// The clip catalogue every screen plays through the sound manager. A data asset filled in
// content; a clip it lacks simply plays nothing.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"

class SFX_Sounds : public engine::Asset {
    REFLECT_TYPE(SFX_Sounds)
  public:
    using Clip = std::shared_ptr<engine::AudioClip>;

    // The bike picks one of these at random on a crash.
    std::vector<Clip> crashSounds;
    Clip ButtonClip;
    Clip CrossClip;
    Clip TargetCompleteSound;
    Clip LevelCompleteSound;
    Clip LevelFailSound;
    Clip BikeSelection;
    Clip DefaultMainMenuSound;
    Clip GamePlaySound;
    Clip jointSound;
    Clip parkSound;
    Clip StarSound;
    Clip LockSound;
    Clip barfill;
    Clip three;
    Clip two;
    Clip one;
    Clip go;
    Clip UnlockItemSound;
    Clip SavePointSound;
    Clip celebrationSound;
};
