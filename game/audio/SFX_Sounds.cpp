/*
 * Binds the clip slots of the sound catalogue to their names in reflection, so content can fill
 * them in. It holds no playback logic: SoundManager reads clips such as ButtonClip, CrossClip and
 * DefaultMainMenuSound from the asset and plays them.
 */
#include "game/audio/SFX_Sounds.h"

#include "engine/core/Reflection.h"

REGISTER_TYPE(SFX_Sounds) {
    t.Base<engine::Asset>();
    // This slot holds a list of clips, while the ones below hold a single clip each. A slot added
    // to the class needs its own line here to be reachable by name.
    t.Field("crashSounds", &SFX_Sounds::crashSounds);
    t.Field("ButtonClip", &SFX_Sounds::ButtonClip);
    t.Field("CrossClip", &SFX_Sounds::CrossClip);
    t.Field("TargetCompleteSound", &SFX_Sounds::TargetCompleteSound);
    t.Field("LevelCompleteSound", &SFX_Sounds::LevelCompleteSound);
    t.Field("LevelFailSound", &SFX_Sounds::LevelFailSound);
    t.Field("BikeSelection", &SFX_Sounds::BikeSelection);
    t.Field("DefaultMainMenuSound", &SFX_Sounds::DefaultMainMenuSound);
    t.Field("GamePlaySound", &SFX_Sounds::GamePlaySound);
    t.Field("jointSound", &SFX_Sounds::jointSound);
    t.Field("parkSound", &SFX_Sounds::parkSound);
    t.Field("StarSound", &SFX_Sounds::StarSound);
    t.Field("LockSound", &SFX_Sounds::LockSound);
    t.Field("barfill", &SFX_Sounds::barfill);
    t.Field("three", &SFX_Sounds::three);
    t.Field("two", &SFX_Sounds::two);
    t.Field("one", &SFX_Sounds::one);
    t.Field("go", &SFX_Sounds::go);
    t.Field("UnlockItemSound", &SFX_Sounds::UnlockItemSound);
    t.Field("SavePointSound", &SFX_Sounds::SavePointSound);
    t.Field("celebrationSound", &SFX_Sounds::celebrationSound);
}
