/*
 * Checks the game's class-level state, the save key that depends on the selected region, and the
 * formed preference keys. Most checks go through the reflection registry, by name and as JSON, the
 * way scenarios reach the state; some then compare with the C++ member to show that both lead to
 * the same storage. The preference store and the selected region outlive a test, so the fixture
 * puts them back.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Reflection.h"
#include "engine/store/Prefs.h"
#include "game/state/BikeUpdateStop.h"
#include "game/state/GameConstants.h"
#include "game/state/PrefKeys.h"

using engine::Json;
using engine::TypeRegistry;

namespace {

const engine::TypeInfo& Constants() {
    const engine::TypeInfo* t = TypeRegistry::Find("GameConstants");
    EXPECT_NE(t, nullptr);
    return *t;
}

// Gives a registered static as JSON. An unknown name yields a marker string instead of a null
// dereference, so the table test reports that row as a mismatch and goes on to the next.
Json ReadStatic(const char* name) {
    const engine::StaticFieldInfo* f = Constants().FindStatic(name);
    if (!f) return "<not registered>";
    return f->type->Read(f->address);
}

// Runs a class-level operation the way a scenario does.
Json Call(const engine::TypeInfo& t, const char* op) {
    const engine::OpInfo* o = t.FindOp(op);
    EXPECT_NE(o, nullptr) << op;
    Json result;
    if (o) {
        // An operation reports failure as text, so an empty string means success. No object and no
        // arguments are passed, because the operations called here work on class-level state.
        EXPECT_EQ(o->invoke(nullptr, nullptr, nullptr, result), "");
    }
    // Stays JSON null when the operation is missing, which equals no number, so a caller's
    // comparison fails as well.
    return result;
}

class GameConstantsTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Prefs::Reset(); }
    void TearDown() override {
        engine::Prefs::Reset();
        // A static that tests here change. Left on another member, it would break the
        // initial-value test if that ran later in the same process.
        GameConstants::selectedRegion = GameConstants::RegionEnum::REGION1;
    }
};

// Scenarios and scenes reach the state by these names; the initial values are what every
// screen assumes at process start.
TEST_F(GameConstantsTest, ClassLevelStateIsRegisteredWithItsInitialValues) {
    struct Case {
        const char* name;
        Json value;
    } cases[] = {
        {"selectedRegion", "REGION1"},
        {"isBoosting", false},
        {"alreadyRevived", false},
        {"IsBikeLoaded", false},
        {"isGamePaused", false},
        {"islevelCompleted", false},
        {"isLevelFailed", false},
        {"UnlockedLevelPref", "UnlockedLevels"},
        {"GOLD_PREF", "PlayerTotalGold"},
        {"CASH_PREF", "PlayerTotalCash"},
        {"UNLOCK_LEVELS_PREF", "unlockedLevels"},
        {"ActiveRegion", -1},
        {"GunUnlockLevelNumber", 5},
        {"JetUnlockLevelNumber", 4},
        {"currentVehicle", 0},
        {"currentJetId", 0},
        {"currentGun", 0},
        {"currentSmokeId", 0},
        {"levelToReport", 0},
        {"TutorialShownPrefForBooster", "tutorialShownForBoost"},
        {"TutorialWithMaskDone", "TutorialWithMasl"},
        {"MORE_APPS_URL", "https://play.google.com/store/apps/developer?id=Dirtbike+Studio"},
        {"RATE_US_LINK",
         "https://play.google.com/store/apps/details?id=com.dirtbike.offroad&hl=en"},
        {"POLICY_LINK", "https://dirtbike-studio.github.io/privacy-policy.html"},
    };
    // The enum field reads as its member name, not its number, hence "REGION1" in the table and
    // not 0.
    for (const Case& c : cases) EXPECT_EQ(ReadStatic(c.name), c.value) << c.name;
    EXPECT_EQ(Constants().kind, engine::TypeInfo::Kind::StaticClass);
}

TEST_F(GameConstantsTest, RegionEnumReadsAndWritesByMemberName) {
    const engine::StaticFieldInfo* f = Constants().FindStatic("selectedRegion");
    ASSERT_NE(f, nullptr);
    const char* names[] = {"REGION1", "REGION2",  "REGION3",       "REGION4",
                           "REGION5", "TRAINING", "FTUE_COMPLETE", "None"};
    // The index doubles as the expected enum number, so the array must keep the enum's order:
    // REGION1 is 0, TRAINING 5, None 7.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(f->type->write(f->address, names[i], nullptr), "");
        EXPECT_EQ(static_cast<int>(GameConstants::selectedRegion), i) << names[i];
        EXPECT_EQ(f->type->Read(f->address), names[i]);
    }
    // An unknown member name is refused with an error text.
    EXPECT_NE(f->type->write(f->address, "REGION6", nullptr), "");
}

TEST_F(GameConstantsTest, UnlockedLevelsKeyUsesTheRegionMemberName) {
    EXPECT_EQ(GameConstants::GetUnlockedLevels(), 0) << "fresh store";
    EXPECT_EQ(Call(Constants(), "GetUnlockedLevels"), 0);

    // The member's number does not form the key.
    engine::Prefs::SetInt("UnlockedLevels0", 3);
    EXPECT_EQ(GameConstants::GetUnlockedLevels(), 0);

    // The key is the prefix plus the selected region's member name. The direct call and the
    // registered operation must both find the 7.
    engine::Prefs::SetInt("UnlockedLevelsREGION1", 7);
    EXPECT_EQ(GameConstants::GetUnlockedLevels(), 7);
    EXPECT_EQ(Call(Constants(), "GetUnlockedLevels"), 7);

    // Changing the region changes the key: the 7 under REGION1 is out of sight and the count is 0
    // until FTUE_COMPLETE gets an entry of its own.
    GameConstants::selectedRegion = GameConstants::RegionEnum::FTUE_COMPLETE;
    EXPECT_EQ(GameConstants::GetUnlockedLevels(), 0);
    engine::Prefs::SetInt(PrefKeys::UnlockedLevelsOf("FTUE_COMPLETE"), 2);
    EXPECT_EQ(GameConstants::GetUnlockedLevels(), 2);
}

TEST_F(GameConstantsTest, ResetClearsTheBikeStopFlag) {
    const engine::TypeInfo* stop = TypeRegistry::Find("BikeUpdateStop");
    ASSERT_NE(stop, nullptr);
    const engine::StaticFieldInfo* flag = stop->FindStatic("isStopBikeUpdate");
    ASSERT_NE(flag, nullptr);
    // Written through the registry and read back as the C++ member, which shows that the
    // registered address is that of the real static.
    EXPECT_EQ(flag->type->write(flag->address, true, nullptr), "");
    EXPECT_TRUE(BikeUpdateStop::isStopBikeUpdate);

    Call(Constants(), "Reset");
    EXPECT_FALSE(BikeUpdateStop::isStopBikeUpdate);
    Call(Constants(), "Reset");
    EXPECT_FALSE(BikeUpdateStop::isStopBikeUpdate) << "resetting twice is harmless";
}

// Every formed key, spelt as the stored data has it.
TEST(PrefKeysTest, FormedKeys) {
    // Letter case matters: CarGun(3) gives "car_3_Gun" while CarGunOwned(1, 5) gives
    // "car_1_gun_5". Evening out the two would cut the game off from values already stored.
    struct Case {
        std::string key, expected;
    } cases[] = {
        {PrefKeys::Car(0), "car_0"},
        {PrefKeys::Car(12), "car_12"},
        {PrefKeys::CarGun(3), "car_3_Gun"},
        {PrefKeys::CarJet(3), "car_3_jet"},
        {PrefKeys::CarSmoke(3), "car_3_smoke"},
        {PrefKeys::CarGunOwned(1, 5), "car_1_gun_5"},
        {PrefKeys::CarJetOwned(4, 2), "car_4_jet_2"},
        {PrefKeys::CarSmokeOwned(2, 10), "car_2_smoke_10"},
        {PrefKeys::Stars(0, 1), "stars_0_1"},
        {PrefKeys::Stars(4, 10), "stars_4_10"},
        {PrefKeys::UnlockedLevelsOf("REGION1"), "UnlockedLevelsREGION1"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.key, c.expected);

    // Scenarios form the same keys through the registry.
    const engine::TypeInfo* t = TypeRegistry::Find("PrefKeys");
    ASSERT_NE(t, nullptr);
    // Arguments go in as a plain array in parameter order, so 2 and 7 become "stars_2_7".
    Json args[] = {2, 7};
    Json result;
    ASSERT_EQ(t->FindOp("Stars")->invoke(nullptr, args, nullptr, result), "");
    EXPECT_EQ(result, "stars_2_7");
}

}  // namespace
