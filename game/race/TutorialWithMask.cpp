/*
 * Each step consults one stored flag when enabled and either removes itself with its companions or
 * stays.
 */
#include "game/race/TutorialWithMask.h"

#include "engine/core/Reflection.h"
#include "engine/store/Prefs.h"
#include "game/state/GameConstants.h"

using namespace engine;

void TutorialWithMask::OnEnable() {
    if (Prefs::GetInt(GameConstants::TutorialWithMaskDone) == 1) {
        for (auto& other : otherObjs)
            if (other) Destroy(other.get());
        Destroy(gameObject());
        return;
    }
    if (TutorialEndedHere) {
        // The flag is set as the final step appears, not when the player finishes with it, and
        // saved at once.
        Prefs::SetInt(GameConstants::TutorialWithMaskDone, 1);
        Prefs::Save();
    }
}

REGISTER_TYPE(TutorialWithMask) {
    t.Base<Behaviour>();
    t.Field("otherObjs", &TutorialWithMask::otherObjs);
    t.Field("TutorialEndedHere", &TutorialWithMask::TutorialEndedHere);
}
