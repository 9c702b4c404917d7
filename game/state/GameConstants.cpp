/*
 * Holds the two functions of the shared game state and registers that state with reflection. The
 * values themselves are defined inline in the header, so any scene reads and writes the same
 * copies.
 */
#include "game/state/GameConstants.h"

#include "engine/core/Reflection.h"
#include "engine/store/Prefs.h"
#include "game/state/BikeUpdateStop.h"

int GameConstants::GetUnlockedLevels() {
    // The key is built from the enum member's name, not its number. Renaming a RegionEnum member
    // would change the key, and counts stored under the old name would then read as 0. The region
    // comes from selectedRegion, not from ActiveRegion.
    return engine::Prefs::GetInt(UnlockedLevelPref + engine::EnumName(selectedRegion), 0);
}

// Only the stop flag changes here; the race flags, such as isGamePaused and isLevelFailed, keep
// their values.
void GameConstants::Reset() {
    BikeUpdateStop::isStopBikeUpdate = false;
}

REGISTER_TYPE(GameConstants) {
    t.Static("selectedRegion", &GameConstants::selectedRegion);
    t.Static("isBoosting", &GameConstants::isBoosting);
    t.Static("alreadyRevived", &GameConstants::alreadyRevived);
    t.Static("IsBikeLoaded", &GameConstants::IsBikeLoaded);
    t.Static("isGamePaused", &GameConstants::isGamePaused);
    t.Static("islevelCompleted", &GameConstants::islevelCompleted);
    t.Static("isLevelFailed", &GameConstants::isLevelFailed);
    // This and UNLOCK_LEVELS_PREF are separate entries, taken from PrefKeys constants that differ
    // only in the case of their first letter.
    t.Static("UnlockedLevelPref", &GameConstants::UnlockedLevelPref);
    t.Static("GOLD_PREF", &GameConstants::GOLD_PREF);
    t.Static("CASH_PREF", &GameConstants::CASH_PREF);
    t.Static("UNLOCK_LEVELS_PREF", &GameConstants::UNLOCK_LEVELS_PREF);
    t.Static("ActiveRegion", &GameConstants::ActiveRegion);
    t.Static("GunUnlockLevelNumber", &GameConstants::GunUnlockLevelNumber);
    t.Static("JetUnlockLevelNumber", &GameConstants::JetUnlockLevelNumber);
    t.Static("currentVehicle", &GameConstants::currentVehicle);
    t.Static("currentJetId", &GameConstants::currentJetId);
    t.Static("currentGun", &GameConstants::currentGun);
    t.Static("currentSmokeId", &GameConstants::currentSmokeId);
    t.Static("levelToReport", &GameConstants::levelToReport);
    t.Static("TutorialShownPrefForBooster", &GameConstants::TutorialShownPrefForBooster);
    t.Static("TutorialWithMaskDone", &GameConstants::TutorialWithMaskDone);
    t.Static("MORE_APPS_URL", &GameConstants::MORE_APPS_URL);
    t.Static("RATE_US_LINK", &GameConstants::RATE_US_LINK);
    t.Static("POLICY_LINK", &GameConstants::POLICY_LINK);
    t.StaticOp("GetUnlockedLevels", &GameConstants::GetUnlockedLevels);
    t.StaticOp("Reset", &GameConstants::Reset);
}
