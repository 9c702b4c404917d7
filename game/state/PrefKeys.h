// Every key the game keeps in the preference store, in one place. Screens name keys through
// these constants and functions only, so a key is spelt once. The strings are stored data: they
// stay exactly as shipped, odd spellings included ("TutorialWithMasl", "Selectedcar").
#pragma once

#include <string>
#include <string_view>

#include "engine/core/TypeDecl.h"

class PrefKeys {
    REFLECT_CLASS(PrefKeys)

  public:
    // ---- wallet and progress
    static constexpr std::string_view PlayerTotalCash = "PlayerTotalCash";
    static constexpr std::string_view PlayerTotalGold = "PlayerTotalGold";
    // Count of unlocked global levels; 0 (absent) is treated as 1.
    static constexpr std::string_view unlockedLevels = "unlockedLevels";
    // Global number of the level chosen or being played.
    static constexpr std::string_view levelNumber = "levelNumber";
    // Outcome of a chase ride: one of the LevelState* texts below.
    static constexpr std::string_view levelState = "levelState";
    static constexpr std::string_view LevelStateComplete = "complete";
    static constexpr std::string_view LevelStateFail = "fail";
    static constexpr std::string_view LevelStateFailChase = "fail_chase";

    // ---- garage
    static constexpr std::string_view Selectedcar = "Selectedcar";
    static constexpr std::string_view smokeId = "smokeId";
    static constexpr std::string_view VehicleId = "VehicleId";

    // ---- rating prompt
    static constexpr std::string_view Rating = "Rating";
    static constexpr std::string_view RatingDoneByUser = "RatingDoneByUser";
    static constexpr std::string_view isRateUsDone = "isRateUsDone";

    // ---- consent
    static constexpr std::string_view TermsShown = "TermsShown";
    static constexpr std::string_view userConsent = "userConsent";

    // ---- tutorials
    static constexpr std::string_view tutorialShownForBoost = "tutorialShownForBoost";
    static constexpr std::string_view TutorialWithMasl = "TutorialWithMasl";

    // ---- level enabler's test mode
    static constexpr std::string_view Level = "Level";
    static constexpr std::string_view Bicycle = "Bicycle";

    // Prefix of the per-region unlocked-level keys; the region's member name follows.
    static constexpr std::string_view UnlockedLevels = "UnlockedLevels";

    // ---- keys formed from item and level numbers (decimal, no leading zeros)
    // Bike b bought: "car_" + b.
    static std::string Car(int bike);
    // Selected gun / jet / smoke of bike b: "car_b_Gun", "car_b_jet", "car_b_smoke".
    static std::string CarGun(int bike);
    static std::string CarJet(int bike);
    static std::string CarSmoke(int bike);
    // Gun g / jet j / smoke s bought for bike b: "car_b_gun_g", "car_b_jet_j", "car_b_smoke_s".
    static std::string CarGunOwned(int bike, int gun);
    static std::string CarJetOwned(int bike, int jet);
    static std::string CarSmokeOwned(int bike, int smoke);
    // Best stars of level l (from 1) of region r (from 0): "stars_r_l".
    static std::string Stars(int region, int level);
    // "UnlockedLevels" + a region member name such as "REGION1".
    static std::string UnlockedLevelsOf(std::string_view regionName);
};
