// Class-level game state shared by every scene for the life of the process: the region and level
// being played, the loadout, the race flags, the unlock levels of jets and guns and the names of
// the main stored keys. Nothing here is saved; the garage re-reads the loadout from the store.
#pragma once

#include <string>

#include "engine/core/TypeDecl.h"
#include "game/state/PrefKeys.h"

class GameConstants {
    REFLECT_CLASS(GameConstants)

  public:
    enum class RegionEnum {
        REGION1,
        REGION2,
        REGION3,
        REGION4,
        REGION5,
        TRAINING,
        FTUE_COMPLETE,
        None
    };

    // Region whose member name forms the key of GetUnlockedLevels. No screen assigns it.
    static inline RegionEnum selectedRegion = RegionEnum::REGION1;
    // Raised by a boost pad on entry, consumed by that pad's next update.
    static inline bool isBoosting = false;
    // One revive per run of the app: set when a rewarded revive succeeds, never cleared.
    static inline bool alreadyRevived = false;
    // The player's bike exists; the level enabler waits for it.
    static inline bool IsBikeLoaded = false;
    static inline bool isGamePaused = false;
    static inline bool islevelCompleted = false;
    static inline bool isLevelFailed = false;

    static inline std::string UnlockedLevelPref{PrefKeys::UnlockedLevels};
    static inline std::string GOLD_PREF{PrefKeys::PlayerTotalGold};
    static inline std::string CASH_PREF{PrefKeys::PlayerTotalCash};
    static inline std::string UNLOCK_LEVELS_PREF{PrefKeys::unlockedLevels};

    // Index (0-4) of the region being played; -1 until level selection picks one.
    static inline int ActiveRegion = -1;
    // Guns / jets are offered once the unlocked-level count exceeds these.
    static inline int GunUnlockLevelNumber = 5;
    static inline int JetUnlockLevelNumber = 4;
    static inline int currentVehicle = 0;
    static inline int currentJetId = 0;  // 0: no jet
    static inline int currentGun = 0;    // 0: no gun
    static inline int currentSmokeId = 0;
    // Level within ActiveRegion, from 1 (0 until one is chosen).
    static inline int levelToReport = 0;

    static inline std::string TutorialShownPrefForBooster{PrefKeys::tutorialShownForBoost};
    static inline std::string TutorialWithMaskDone{PrefKeys::TutorialWithMasl};

    // Store and policy links. These are the shipped defaults of content/settings.json; start-up
    // code that reads the settings may replace them. The rate-us link is this game's store page:
    // store address + package identifier + language parameter.
    static constexpr const char* STORE_PAGE_ADDRESS =
        "https://play.google.com/store/apps/details?id=";
    static constexpr const char* PACKAGE_ID = "com.dirtbike.offroad";
    static constexpr const char* STORE_LANGUAGE = "en";
    static inline std::string MORE_APPS_URL =
        "https://play.google.com/store/apps/developer?id=Dirtbike+Studio";
    static inline std::string RATE_US_LINK =
        std::string(STORE_PAGE_ADDRESS) + PACKAGE_ID + "&hl=" + STORE_LANGUAGE;
    static inline std::string POLICY_LINK = "https://dirtbike-studio.github.io/privacy-policy.html";

    // The count stored under UnlockedLevelPref + the member name of selectedRegion
    // ("UnlockedLevelsREGION1"); 0 when absent.
    static int GetUnlockedLevels();
    // Clears the bike-update stop flag so that a stop zone of the previous race never freezes
    // the next one. Called when a play scene starts.
    static void Reset();
};

REFLECT_ENUM(GameConstants::RegionEnum, REGION1, REGION2, REGION3, REGION4, REGION5, TRAINING,
             FTUE_COMPLETE, None)
