// Local achievements: the stored record and its versions, counting steps, unlocking once, and a
// damaged entry kept aside.
#include <gtest/gtest.h>

#include "engine/platform/Debug.h"
#include "engine/store/SaveData.h"
#include "game/menus/AchievementsInfo.h"
#include "game/menus/LocalAchievements.h"
#include "tests/game/menus/MenuFixture.h"

namespace {

using engine::SaveData;

// The first two entries share the identifier "0" and differ in name and step count, while the
// third has an identifier of its own. The version 1 text further down leaves that third one out,
// which makes it the entry missing from an older save.
std::vector<AchievementsInfo> SceneList() {
    return {{"First Dirt", "Win your first race.", "0", 1, 0, false},
            {"Double Trouble", "Win 2 races.", "0", 2, 0, false},
            {"Collector", "Find the key.", "key", 1, 0, false}};
}

TEST(AchievementsRecord, ReadsWhatItWritesAndTheOlderVersion) {
    auto list = SceneList();
    // Progress is set on the encoded list alone, while Decode is handed a fresh scene list. The
    // step and the unlocked flag in the result can therefore come from nowhere but the encoded
    // text.
    list[0].currentStep = 1;
    list[0].status = true;
    auto back = AchievementsRecord::Decode(AchievementsRecord::Encode(list), SceneList());
    EXPECT_EQ(back.error, "");
    EXPECT_EQ(back.list, list);
    // The first builds kept no descriptions: they come from the scene, by identifier.
    auto old = AchievementsRecord::Decode(
        R"({"version": 1, "achievements": [
             {"name": "First Dirt", "id": "0", "steps": 1, "current": 4, "unlocked": true},
             {"name": "Double Trouble", "id": "0", "steps": 2, "current": 4, "unlocked": true}]})",
        SceneList());
    // The list is indexed below, so a refused decode has to end the test here.
    ASSERT_EQ(old.error, "");
    ASSERT_EQ(old.list.size(), 3u);
    EXPECT_EQ(old.list[0].achievementsDescription, "Win your first race.");
    // A stored count of 4 on an achievement of 2 steps is kept as it is, not cut down to 2.
    EXPECT_EQ(old.list[1].currentStep, 4);
    EXPECT_TRUE(old.list[1].status);
    // Added to the scene after the save: appended as defined.
    EXPECT_EQ(old.list[2], SceneList()[2]);
}

TEST(AchievementsRecord, RefusesWhatItCannotUse) {
    // In order: bytes that are no JSON, an array at the top level, no version, a version above and
    // one below the accepted 1 and 2, no list, four entries where the scene defines three, and an
    // identifier given as a number instead of a string.
    const char* cases[] = {
        "\x01\x02 not json",
        "[]",
        R"({"achievements": []})",
        R"({"version": 3, "achievements": []})",
        R"({"version": 0, "achievements": []})",
        R"({"version": 2})",
        R"({"version": 2, "achievements": [{"name": "a", "id": "0", "steps": 1, "current": 0,
            "unlocked": false, "description": ""}, {"name": "b", "id": "0", "steps": 1,
            "current": 0, "unlocked": false, "description": ""}, {"name": "c", "id": "0",
            "steps": 1, "current": 0, "unlocked": false, "description": ""}, {"name": "d",
            "id": "0", "steps": 1, "current": 0, "unlocked": false, "description": ""}]})",
        R"({"version": 2, "achievements": [{"name": "a", "id": 0, "steps": 1, "current": 0,
            "unlocked": false, "description": ""}]})",
    };
    for (const char* bytes : cases) {
        SCOPED_TRACE(bytes);
        auto d = AchievementsRecord::Decode(bytes, SceneList());
        EXPECT_NE(d.error, "");
        // An error comes with an empty list, so a caller never receives a half-read one.
        EXPECT_TRUE(d.list.empty());
    }
}

class Achievements : public menutest::MenuFixture {
  protected:
    LocalAchievements* Live() { return LocalAchievements::instance.get(); }
    // Reads the entry back through the decoder, so a test sees what was saved and not what the
    // live object holds in memory. The result is empty both when nothing is stored and when the
    // entry is refused. With an entry present, Live() must not be null, because its list fills in
    // for entries the save lacks.
    std::vector<AchievementsInfo> Stored() {
        auto bytes = SaveData::Load(LocalAchievements::kEntry);
        if (!bytes) return {};
        return AchievementsRecord::Decode(*bytes, Live()->achievementsInfo).list;
    }
};

TEST_F(Achievements, AFreshProfileStoresTheScenesListAndStartsHidden) {
    Open("MainMenu");
    ASSERT_NE(Live(), nullptr);
    // The instance is set although its object is switched off; it is switched on while an unlock
    // is shown.
    EXPECT_FALSE(Live()->gameObject()->activeSelf());
    auto stored = Stored();
    ASSERT_EQ(stored.size(), 10u);
    EXPECT_EQ(stored[0].achievementsName, "First Dirt");
    EXPECT_EQ(stored[9].stepsToUnlock, 10);
}

TEST_F(Achievements, StepsCountAndEachUnlocksExactlyOnce) {
    Open("MainMenu");
    LocalAchievements* a = Live();
    // One call counts a step on each achievement shown here with identifier "0". The first needs a
    // single step, so it unlocks at once and its name is put on show.
    a->UnlockAchievement("0");
    EXPECT_TRUE(a->achievementsInfo[0].status);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_EQ(a->achievementText->text, "First Dirt");
    // By 4.6 seconds the notice has switched its object off again, which leaves the next unlock a
    // clean start.
    Run(4.6f);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    // Kept counting, never shown again.
    a->UnlockAchievement("0");
    EXPECT_EQ(a->achievementText->text, "Double Trouble");
    Run(4.6f);
    // Two calls came before, so these three bring the count to 1 + 1 + 3 = 5, the number at which
    // "High Five" unlocks.
    for (int i = 0; i < 3; ++i) a->UnlockAchievement("0");
    EXPECT_EQ(a->achievementsInfo[0].currentStep, 5);
    EXPECT_EQ(a->achievementText->text, "High Five");
    // Opening the list reloads the stored state: every counted step was saved.
    a->OnCrossPressed();
    a->OnAchievementButtonClicked();
    EXPECT_EQ(a->achievementsInfo[5].currentStep, 5);
    EXPECT_FALSE(a->achievementsInfo[5].status);
    EXPECT_EQ(Stored()[5].currentStep, 5);
    // A count past the steps (stored so) never unlocks: the test is equality.
    auto list = a->achievementsInfo;
    // This entry unlocks at 10 steps. With 12 stored, the next counted step gives 13, so an
    // equality test never meets 10, whereas a test for "at least 10" would unlock it here.
    list[9].currentStep = 12;
    // Saved behind the live object's back; closing and opening the list below is what brings the
    // changed count into memory.
    SaveData::Save(LocalAchievements::kEntry, AchievementsRecord::Encode(list));
    a->OnCrossPressed();
    a->OnAchievementButtonClicked();
    a->UnlockAchievement("0");
    EXPECT_FALSE(a->achievementsInfo[9].status);
}

TEST_F(Achievements, ADamagedEntryIsKeptAsideAndReportedOnce) {
    const std::string bad = R"({"version": 7, "achievements": []})";
    // The damaged entry has to be stored before the scene opens, since that is when it is first
    // read.
    SaveData::Save(LocalAchievements::kEntry, bad);
    Open("MainMenu");
    LocalAchievements* a = Live();
    ASSERT_EQ(a->achievementsInfo.size(), 10u);
    EXPECT_FALSE(a->achievementsInfo[0].status);
    // Opening the list reads the stored entry a second time, which must not add a second report.
    a->OnAchievementButtonClicked();
    a->OnCrossPressed();
    int reports = 0;
    for (const auto& e : engine::Debug::Entries())
        reports += e.text.find("achievements: the stored") != std::string::npos;
    EXPECT_EQ(reports, 1);
    // Not overwritten by merely showing the list, and a copy is aside.
    EXPECT_EQ(SaveData::Load(LocalAchievements::kEntry), bad);
    EXPECT_EQ(SaveData::Load(LocalAchievements::kDamagedEntry), bad);
    // A new state replaces the entry; the copy stays.
    a->UnlockAchievement("0");
    EXPECT_TRUE(Stored()[0].status);
    EXPECT_EQ(SaveData::Load(LocalAchievements::kDamagedEntry), bad);
}

TEST_F(Achievements, ALaterSceneCopyRemovesItself) {
    Open("MainMenu");
    LocalAchievements* first = Live();
    Open("UILevelSelection");
    Run(0.1f);
    EXPECT_EQ(Live(), first);
    // The object starts switched off, so the search is asked to count inactive ones too; otherwise
    // a leftover copy could go unnoticed.
    EXPECT_EQ(engine::FindObjectsOfType<LocalAchievements>(true).size(), 1u);
}

}  // namespace
