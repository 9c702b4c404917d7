// The loading display's two modes and the level enabler's choice of level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "game/flow/LevelEnable.h"
#include "game/flow/MyLoading.h"

using namespace engine;

namespace {

// Drives the loading display and the level enabler through a real World, stepping 1/60 s frames
// and reading back texts, active flags and stored values. Most tests that depend on wake-up work
// build their object inactive, fill in the component's fields and only then activate it. The store
// is emptied before each Flow test, because a level or bike written by one test would otherwise
// steer the next. The LevelIndex test needs none of this, as it calls a static function directly.
class Flow : public ::testing::Test {
  protected:
    void SetUp() override {
        Prefs::Reset();
        world.SetActiveScene(world.CreateScene("Flow", 3));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(1.f / 60.f);
    }
    World world;
};

TEST_F(Flow, SliderModeShowsTwoDigitsAndNeverAHundred) {
    GameObject* screen = GameObject::Create("Loading");
    auto* loading = screen->AddComponent<MyLoading>();
    loading->Output = screen->AddComponent<Text>();
    loading->slider = GameObject::Create("Slider")->AddComponent<Slider>();
    struct Case {
        float value;
        const char* shown;
    };
    // 0.034 is 3.4 percent and shows as 03, padded to two digits. 0.996 must not round up to 100,
    // and a full slider is held at 99, so the text keeps the same width throughout.
    for (Case c : {Case{0.f, "00%"}, Case{0.034f, "03%"}, Case{0.05f, "05%"}, Case{0.5f, "50%"},
                   Case{0.996f, "99%"}, Case{1.f, "99%"}}) {
        loading->slider->value = c.value;
        Frames(1);
        EXPECT_EQ(loading->Output->text, c.shown) << c.value;
    }
}

TEST_F(Flow, CounterModeCountsFrom28To99InStepsOfTwoHundredthsAndStays) {
    GameObject* screen = GameObject::Create("Loading");
    // The mode is chosen by a field, so the screen stays inactive until isLevelSelection and the
    // text are set; waking earlier would start it without them.
    screen->SetActive(false);
    auto* loading = screen->AddComponent<MyLoading>();
    loading->isLevelSelection = true;
    loading->progress = screen->AddComponent<Text>();
    loading->slider = GameObject::Create("Slider")->AddComponent<Slider>();
    // A half-full slider would read 50% in the other mode. The count below has to start at 28%
    // regardless of it.
    loading->slider->value = 0.5f;
    screen->SetActive(true);
    EXPECT_EQ(loading->time, 27);

    std::vector<std::string> shown;
    double start = Time::time, at99 = -1;
    for (int i = 0; i < 240; ++i) {
        Frames(1);
        const std::string& now = loading->progress->text;
        // Records a text only when it changes. A frame (about 0.0167 s) is shorter than a 0.02 s
        // step, so sampling once per frame can see every value.
        if (!now.empty() && (shown.empty() || shown.back() != now)) shown.push_back(now);
        if (at99 < 0 && loading->time == 99) at99 = Time::time - start;
    }
    // 28 to 99 inclusive is 72 values. This has to stop the test on a mismatch, since the loop
    // below indexes 72 entries.
    ASSERT_EQ(shown.size(), 72u);
    for (int i = 0; i < 72; ++i)
        EXPECT_EQ(shown[static_cast<size_t>(i)], std::to_string(28 + i) + "%");
    // The tolerance also checks that leftover time carries over between steps: rounding every 0.02
    // s wait up to two whole frames would take 72 / 30 = 2.4 s instead of about 1.46 s.
    EXPECT_NEAR(at99, 1.44 + 1.0 / 60, 0.04) << "one frame, then 72 steps of 0.02 s";
    EXPECT_EQ(loading->time, 99);
    EXPECT_TRUE(loading->Output == nullptr || loading->Output->text.empty())
        << "no slider display in this mode";

    screen->SetActive(false);
    screen->SetActive(true);
    EXPECT_EQ(loading->time, 27) << "the count starts over each time the screen comes back";
    EXPECT_EQ(loading->progress->text, "") << "no 99 % left over from last time";
    // Three frames are 0.05 s. The first step falls at about 0.037 s and the second at about 0.057
    // s, so exactly one has happened.
    Frames(3);
    EXPECT_EQ(loading->progress->text, "28%");
}

TEST(LevelEnableChoice, StoredLevelOneBackThreeBackPastTheEndAndNeverOutside) {
    struct Case {
        int stored, levels, index;
        bool clamped;
    };
    // Stored levels count from 1 and indexes from 0, so 10 gives 9. Past the end, three more are
    // taken off: 11 gives 11 - 1 - 3 = 7. If that is still outside, the index is clamped and
    // flagged: 14 would give 10 and becomes 9, while 3 of 2 levels would give -1 and becomes 0.
    // Zero and negative levels give 0 without the flag.
    for (Case c : {Case{0, 10, 0, false}, Case{1, 10, 0, false}, Case{10, 10, 9, false},
                   Case{11, 10, 7, false}, Case{12, 10, 8, false}, Case{13, 10, 9, false},
                   Case{14, 10, 9, true}, Case{5000, 10, 9, true}, Case{-4, 10, 0, false},
                   Case{3, 2, 0, true}, Case{1, 1, 0, false}}) {
        bool clamped = false;
        EXPECT_EQ(LevelEnable::LevelIndex(c.stored, c.levels, &clamped), c.index)
            << "stored " << c.stored << " of " << c.levels;
        EXPECT_EQ(clamped, c.clamped) << "stored " << c.stored << " of " << c.levels;
    }
}

TEST_F(Flow, TheLevelEnablerSwitchesOnTheStoredLevelOnly) {
    GameObject* parent = GameObject::Create("Levels");
    for (int i = 1; i <= 4; ++i)
        GameObject::Create("Level" + std::to_string(i))
            ->transform()
            ->SetParent(parent->transform());
    Prefs::SetInt("Level", 6);  // past the four levels: three back from index 5
    GameObject* holder = GameObject::Create("LevelEnable");
    holder->SetActive(false);
    auto* enabler = holder->AddComponent<LevelEnable>();
    enabler->LevelParentObj = parent->transform();
    holder->SetActive(true);
    Frames(1);
    EXPECT_EQ(enabler->totalLevelCount, 4);
    EXPECT_EQ(enabler->lvl, 2);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(enabler->Levels[static_cast<size_t>(i)]->activeSelf(), i == 2) << i;
}

TEST_F(Flow, TestModeStoresItsLevelAndBike) {
    GameObject* holder = GameObject::Create("LevelEnable");
    holder->SetActive(false);
    auto* enabler = holder->AddComponent<LevelEnable>();
    enabler->isTestMode = true;
    enabler->testLevel = 7;
    enabler->bikeIndex = 2;
    // With the component disabled and no frame run, the two values can only be written by work
    // done on activation itself.
    enabler->SetEnabled(false);
    holder->SetActive(true);
    EXPECT_EQ(Prefs::GetInt("Level"), 7);
    EXPECT_EQ(Prefs::GetInt("Bicycle"), 2);
}

}  // namespace
