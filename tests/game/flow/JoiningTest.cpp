// Joining the bike scene to a play scene: the play-scene loader and the level enabler load the
// real "BikePlay" beside a small play scene and put the player's bike on the level's start.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "game/bike/BikeControl.h"
#include "game/bike/BikeHealth.h"
#include "game/flow/BikePlaySceneLoader.h"
#include "game/flow/LevelEnable.h"
#include "game/race/GameManager.h"
#include "game/riders/BikeControlAI.h"
#include "game/riders/PathRecorder.h"
#include "game/state/BikeSpecificationAsset.h"
#include "game/state/GameConstants.h"
#include "sdk/bikekit/BikeCamera.h"
#include "sdk/bikekit/BikeTouchControls.h"
#include "tests/support/GameTestWorld.h"

using namespace engine;

namespace {

// One object without a trailing comma, pasted where a scene says GROUND. With a unit box, the
// centre at -0.5 and height of 1 put the surface at y = 0.
constexpr const char* kGround =
    R"({"name": "Ground", "position": [0, -0.5, 50], "scale": [100, 1, 200],
        "components": [{"type": "BoxCollider"}]})";

// The two starts differ in place and heading, so using the wrong level shows up at once. The
// manager and the loader refer to the same "Count" text: what the countdown writes there is what
// the loader reads as its signal.
constexpr const char* kLoaderScene = R"({"objects": [
  {"name": "Race", "components": [{"type": "GameManager", "CountingText": {"ref": "Count"},
      "UINController": {"ref": "UI"},
      "LevelsData": [{"CarPosition": {"ref": "Start1"}},
                     {"CarPosition": {"ref": "Start2"}, "TwoStarTime": 30}]}]},
  {"name": "UI", "components": [{"type": "UINController"}]},
  {"name": "Start1", "position": [0, 0.3, 5]},
  {"name": "Start2", "position": [3, 0.3, 40], "rotation": [0, 90, 0]},
  {"name": "Count", "components": [{"type": "Text"}]},
  {"name": "Loader", "components": [{"type": "BikePlaySceneLoader",
      "CountDownTxt": {"ref": "Count"}, "bikeDataAsset": "asset:BikeSpecificationAsset.json"}]},
  GROUND
]})";

// Level 2 alone has a health figure and a turned start, so both show which level was used. GROUND
// makes this invalid JSON until Load replaces it.
constexpr const char* kEnablerScene = R"({"objects": [
  {"name": "Levels", "children": [
      {"name": "Level1", "components": [{"type": "Level", "LevelPosition": {"ref": "Levels/Level1/Start"}}],
       "children": [{"name": "Start", "position": [0, 0.3, 5]}]},
      {"name": "Level2", "components": [{"type": "Level", "health": 6,
                                          "LevelPosition": {"ref": "Levels/Level2/Start"}}],
       "children": [{"name": "Start", "position": [-4, 0.3, 60], "rotation": [0, -90, 0]}]}]},
  {"name": "LevelEnable", "components": [{"type": "LevelEnable",
      "LevelParentObj": {"ref": "Levels"}, "bikeDataAsset": "asset:BikeSpecificationAsset.json"}]},
  GROUND
]})";

class Joining : public ::testing::Test {
  protected:
    void SetUp() override {
        // Game state is static and survives from one test to the next, so it is reset before the
        // values below are chosen.
        ResetGameState();
        GameConstants::IsBikeLoaded = false;
        // Levels count from 1: 2 means the second entry of LevelsData, with Start2.
        GameConstants::levelToReport = 2;
        // An index from 0 into the bike specifications; Figures() reads the same entry, so the two
        // must change together.
        GameConstants::currentVehicle = 3;
        GameConstants::currentGun = 0;
    }
    // Takes the text by value because it edits it. The text must contain GROUND, as a failed find
    // would make replace throw; only the first occurrence is replaced.
    void Load(std::string text) {
        text.replace(text.find("GROUND"), 6, kGround);
        Scene* scene = world.CreateScene("Gameplay_Region_1", 5);
        // The play scene is made active before its objects load, and the bike scene later joins
        // beside it.
        world.SetActiveScene(scene);
        ASSERT_TRUE(SceneLoader::LoadText(text, "play fixture", *scene).ok);
        world.MarkLevelLoaded();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(1.f / 60.f);
    }
    // The asset is loaded once and held by the static, which keeps the returned reference valid;
    // at() throws if the entry does not exist.
    static const Specs& Figures() {
        static auto asset = Assets::Load<BikeSpecificationAsset>("BikeSpecificationAsset.json");
        return asset->bikeSpecs.at(3);
    }
    // The test framework builds a new fixture for each test, so each one gets an empty world.
    World world;
};

// Compares the place on the ground and the heading but not the height. The angle is read as 0 to
// 360, so a start turned by -90 is passed as 270.
void ExpectOnPose(const BikeControl& bike, Vector3 position, float yaw) {
    Vector3 p = bike.transform()->position();
    EXPECT_NEAR(p.x, position.x, 0.05f);
    EXPECT_NEAR(p.z, position.z, 0.05f);
    EXPECT_NEAR(bike.transform()->eulerAngles().y, yaw, 0.5f);
}

TEST_F(Joining, TheLoaderStandsTheBikeOnTheLevelsStartAndConfiguresIt) {
    Load(kLoaderScene);
    Frames(3);
    BikeControl* bike = BikeControl::instance.get();
    ASSERT_NE(bike, nullptr) << "\"BikePlay\" came in beside the play scene";
    // The bike lives in its own scene while the play scene stays the active one.
    EXPECT_NE(bike->gameObject()->scene(), SceneManager::GetActiveScene());
    ExpectOnPose(*bike, {3, 0.3f, 40}, 90.f);
    EXPECT_FALSE(bike->enabled()) << "not to be ridden before \"Go\"";
    EXPECT_EQ(GameManager::instance->currentCar, bike->gameObject());
    ASSERT_TRUE(sdk::BikeCamera::instance);
    EXPECT_EQ(sdk::BikeCamera::instance->target, bike->transform());
    // The argument includes inactive objects; the controls are expected to be switched off and
    // would not be found without it.
    auto* controls = FindObjectOfType<sdk::BikeTouchControls>(true);
    ASSERT_NE(controls, nullptr);
    EXPECT_FALSE(controls->gameObject()->activeSelf()) << "driving controls wait for the race";

    Frames(30);
    const Specs& s = Figures();
    EXPECT_TRUE(GameConstants::IsBikeLoaded);
    // The figures are compared with the asset itself, so retuning a bike does not break the test.
    // The casts match whole numbers in the asset to float settings.
    EXPECT_EQ(bike->bikeSetting.bikePower, static_cast<float>(s.Power));
    EXPECT_EQ(bike->bikeSetting.shiftPower, static_cast<float>(s.NitrosPower));
    EXPECT_EQ(bike->bikeSetting.maxSteerAngle, static_cast<float>(s.Handling));
    EXPECT_EQ(bike->bikeSetting.stiffness, s.RoadGrip);
    EXPECT_EQ(bike->bikeSetting.maxTurn, s.maxTurn);
    EXPECT_EQ(bike->bikeSetting.LimitForwardSpeed, static_cast<float>(s.forwardSpeedLimit));
    EXPECT_EQ(bike->bikeSetting.LimitBackwardSpeed, static_cast<float>(s.backwardSpeedLimit));
    EXPECT_EQ(bike->bikeSetting.springs, static_cast<float>(s.Spring));
    EXPECT_EQ(bike->bikeSetting.dampers, static_cast<float>(s.Damper));
    EXPECT_EQ(bike->pushDownForce, static_cast<float>(s.PushDownForce));
    EXPECT_EQ(sdk::BikeCamera::instance->rider, bike->bikeSetting.bikerMan);
}

TEST_F(Joining, OnlyAnExactGoLetsTheBikeGo) {
    Load(kLoaderScene);
    Frames(40);
    BikeControl* bike = BikeControl::instance.get();
    ASSERT_NE(bike, nullptr);
    Text* count = GameObject::Find("Count")->GetComponent<Text>();
    auto* loader = FindObjectOfType<BikePlaySceneLoader>();
    // Each differs from "Go" by case, a sign or a space, so a comparison that trims, ignores case
    // or looks for a part of the text would fail here. StartLevel is not called, so the text is
    // set by hand.
    for (const char* almost : {"3", "go", "GO", "Go!", " Go", "Go "}) {
        count->text = almost;
        Frames(2);
        EXPECT_FALSE(bike->enabled()) << "\"" << almost << "\"";
        EXPECT_FALSE(loader->bikeEnabled);
    }
    count->text = "Go";
    Frames(1);
    EXPECT_TRUE(bike->enabled());
    EXPECT_TRUE(loader->bikeEnabled);
}

TEST_F(Joining, TheCountdownsGoIsWhatEnablesTheBike) {
    Load(kLoaderScene);
    Frames(40);
    BikeControl* bike = BikeControl::instance.get();
    ASSERT_NE(bike, nullptr);
    Text* count = GameObject::Find("Count")->GetComponent<Text>();
    GameManager::instance->StartLevel();
    bool sawGo = false;
    // 240 frames at 60 per second give the countdown four seconds to reach "Go".
    for (int i = 0; i < 240; ++i) {
        // Read before the frame runs, because the frame that first shows "Go" may also enable the
        // bike. Reading it afterwards would report that as too early.
        bool before = bike->enabled();
        Frames(1);
        if (!sawGo) {
            EXPECT_FALSE(before) << "enabled before \"Go\" (showing \"" << count->text << "\")";
        }
        // Remembered, since the text may change again after "Go".
        if (count->text == "Go") sawGo = true;
    }
    EXPECT_TRUE(sawGo);
    EXPECT_TRUE(bike->enabled());
}

// A rival in the play scene sets off on its first sample exactly when the player's bike is let go
// at "Go", not in the frame the bike scene joins: from there they ride step for step.
TEST_F(Joining, TheRivalSetsOffWithThePlayersBikeAtGo) {
    // Both pointers are static; clearing them ensures that the recorder found below is the one
    // from this scene.
    BikeControlAI::instance = nullptr;
    PathRecorder::instance = nullptr;
    std::string scene = kLoaderScene;
    // The replacement begins with GROUND again, because Load still has to find it and put the slab
    // in.
    scene.replace(scene.find("GROUND"), 6,
                  R"(GROUND, {"prefab": "RivalBike", "position": [-3, 0.3, 5]})");
    Load(scene);
    PathRecorder* recorder = PathRecorder::instance.get();
    ASSERT_NE(recorder, nullptr);
    recorder->mechanics.resize(100);
    // Samples lie 0.2 apart on a straight line from the rival's start, z = 5 to 24.8, far more
    // than the five steps checked below use up.
    for (size_t i = 0; i < recorder->mechanics.size(); ++i)
        recorder->mechanics[i].position = {-3.f, 0.f, 5.f + 0.2f * static_cast<float>(i)};
    // Frames of 0.02 s carry one physics step each, which the count of one sample per frame below
    // relies on.
    auto step = [&] { world.Frame(0.02f); };
    for (int i = 0; i < 40; ++i) step();
    BikeControl* bike = BikeControl::instance.get();
    ASSERT_NE(bike, nullptr);
    ASSERT_FALSE(bike->enabled());
    EXPECT_EQ(recorder->index, 0) << "the rival waits for \"Go\" with the player's bike";
    GameObject::Find("Count")->GetComponent<Text>()->text = "Go";
    step();  // let go in this frame's Update, after its physics step
    ASSERT_TRUE(bike->enabled());
    // The step that let the bike go had its physics before the release, so the index is still 0
    // there and the first sample falls in the next frame.
    for (int k = 1; k <= 5; ++k) {
        step();
        EXPECT_EQ(recorder->index, k) << "one sample for each of the player's steps since \"Go\"";
    }
}

TEST_F(Joining, TheLevelEnablerUsesTheLevelsPoseAndHealthAndKeepsTheBoostPower) {
    float prefabShift = 0.f;
    {
        // A separate world, gone at the end of this block, gives the bike's own boost power before
        // any level has touched it. Only the number is kept, since that bike goes with its world.
        World other;
        Scene* s = other.CreateScene("BikePlay", 10);
        other.SetActiveScene(s);
        ASSERT_TRUE(SceneLoader::LoadScene("BikePlay", *s).ok);
        prefabShift = BikeControl::instance->bikeSetting.shiftPower;
    }
    // The enabler takes its level from the stored preference, again counted from 1.
    Prefs::SetInt("Level", 2);
    Load(kEnablerScene);
    Frames(150);
    BikeControl* bike = BikeControl::instance.get();
    ASSERT_NE(bike, nullptr);
    ExpectOnPose(*bike, {-4, 0.3f, 60}, 270.f);
    EXPECT_TRUE(GameObject::Find("Levels/Level2") != nullptr);
    // Find passes over inactive objects, so null here means that Level1 was switched off, not
    // removed.
    EXPECT_EQ(GameObject::Find("Levels/Level1"), nullptr) << "only the stored level is on";
    EXPECT_EQ(bike->bikeSetting.bikePower, static_cast<float>(Figures().Power));
    // Here the enabler differs from the loader, which overwrites this setting with the asset's
    // NitrosPower.
    EXPECT_EQ(bike->bikeSetting.shiftPower, prefabShift) << "the boost power stays the bike's";
    ASSERT_NE(BikeHealth::Instance(), nullptr);
    EXPECT_EQ(BikeHealth::Instance()->totalHealth, 6.f);
}

}  // namespace
