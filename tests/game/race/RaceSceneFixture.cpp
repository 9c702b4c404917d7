/*
 * Builds the race scene as JSON text, loads it and drives it frame by frame. Load joins the text
 * from the helper functions, then takes `race`, `clock` and `ui` from the singletons; StartRace
 * uses those pointers, so Load has to come first. Find looks an object up by its scene path on
 * each call, and Text and Car go through it. SetUp and TearDown reset the static state that
 * outlives a scene.
 */
#include "RaceSceneFixture.h"

#include "engine/core/Reflection.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Text.h"
#include "game/state/GameConstants.h"
#include "sdk/ads/AdMediation.h"
#include "tests/support/GameTestWorld.h"

using namespace engine;

// Registration lets the scene text name CarProbe as a component type, and gives its methods the
// names by which messages reach them.
REGISTER_TYPE(CarProbe) {
    t.Base<Behaviour>();
    t.Op("KillEngine", &CarProbe::KillEngine);
    t.Op("PauseCarSounds", &CarProbe::PauseCarSounds);
    t.Op("ResumeCarSounds", &CarProbe::ResumeCarSounds);
}

namespace {

std::string Label(const std::string& name) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "Text"}]})";
}

// Inactive until the race starts. The names must match the Race/Car1 to Race/Car3 references in
// the level record.
std::string Car(int i) {
    return R"({"name": "Car)" + std::to_string(i) +
           R"(", "tag": "Enemy", "active": false, "components": [{"type": "CarProbe"}]})";
}

// `n` copies of the level record: three cars, two to destroy, 20 s for the time star.
std::string Levels(int n) {
    std::string one = R"({"RaacingCars": [{"ref": "Race/Car1"}, {"ref": "Race/Car2"},
                                         {"ref": "Race/Car3"}],
                         "TotalCarsToEliminate": 2, "CarPosition": {"ref": "Start"},
                         "TwoStarTime": 20})";
    std::string out;
    // The comma goes before each record but the first, so an `n` of zero or one gives a valid list
    // body too.
    for (int i = 0; i < n; ++i) out += (i ? ", " : "") + one;
    return out;
}

}  // namespace

void RaceScene::SetUp() {
    ResetGameState();
    sdk::AdControl::Reset();
    GameConstants::levelToReport = 1;
    GameConstants::ActiveRegion = 0;
    GameConstants::currentGun = 0;
}

void RaceScene::TearDown() {
    // Some tests stop game time; the scale is static, so a 0 left behind would carry over into the
    // next test.
    Time::timeScale = 1.f;
    sdk::AdControl::Reset();
}

// `::Car` is the JSON helper above; a plain `Car` here would mean the member that returns a game
// object. `levelCount` is read here, so a test has to change it before the call.
void RaceScene::Load(const std::string& extra) {
    std::string text = R"({"objects": [
  {"name": "Race", "components": [{"type": "GameManager",
      "UINController": {"ref": "UI"}, "ObjectivePanel": {"ref": "Canvas/ObjectivePanel"},
      "ObjectiveText": {"ref": "Canvas/Objective"}, "Star1Time": {"ref": "Canvas/Star1"},
      "Star2Time": {"ref": "Canvas/Star2"}, "Star3Time": {"ref": "Canvas/Star3"},
      "GamePlayScore": {"ref": "Canvas/Score"}, "FailText": {"ref": "Canvas/Fail"},
      "CountingText": {"ref": "Canvas/Count"},
      "countdownCameras": [{"ref": "Cam0"}, {"ref": "Cam1"}, {"ref": "Cam2"}, {"ref": "Cam3"}],
      "LevelsData": [)" +
                       Levels(levelCount) + R"(]}],
   "children": [)" + ::Car(1) +
                       ", " + ::Car(2) + ", " + ::Car(3) + R"(]},
  {"name": "UI", "components": [{"type": "UINController", "controlsCanvas": {"ref": "Controls"},
      "gamePlay": {"ref": "GamePlay"}, "RevivePanel": {"ref": "Revive"}}]},
  {"name": "Controls"}, {"name": "GamePlay"}, {"name": "Revive", "active": false},
  {"name": "Start", "position": [0, 0, 5]},
  {"name": "Cam0", "active": false}, {"name": "Cam1", "active": false},
  {"name": "Cam2", "active": false}, {"name": "Cam3", "active": false},
  {"name": "Clock", "components": [{"type": "TimerScript", "TimeText": {"ref": "Canvas/Time"}}]},
  {"name": "Canvas", "children": [
      {"name": "ObjectivePanel", "active": false}, )" +
                       Label("Objective") + ", " + Label("Star1") + ", " + Label("Star2") + ", " +
                       Label("Star3") + ", " + Label("Score") + ", " + Label("Fail") + ", " +
                       R"({"name": "Count", "components": [{"type": "Text"},
                           {"type": "TweenScale", "enabled": false, "from": [0.5, 0.5, 1],
                            "duration": 0.3}]}, )" +
                       Label("Time") + "]}" + (extra.empty() ? "" : ", " + extra) + "]}";
    Scene* scene = world.CreateScene("RaceScene", 5);
    world.SetActiveScene(scene);
    LoadResult loaded = SceneLoader::LoadText(text, "race fixture", *scene);
    ASSERT_TRUE(loaded.ok);
    world.MarkLevelLoaded();
    race = GameManager::instance.get();
    clock = TimerScript::Instance.get();
    ui = UINController::instance.get();
    ASSERT_TRUE(race && clock && ui);
    Frames(1);
}

void RaceScene::Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(1.f / 60.f);
}

void RaceScene::StartRace() {
    race->StartLevel();
    // 3.5 s covers the 3.2 s countdown, so the clock has run for about 0.3 s on return.
    Seconds(3.5f);
    ASSERT_TRUE(clock->StartCounter);
}

GameObject* RaceScene::Find(const std::string& path) const {
    // Inactive objects are found too, which the tests need for hidden panels and waiting cars.
    for (auto& go : world.objects())
        if (!go->isDestroyed() && go->Path() == path) return go.get();
    return nullptr;
}

std::string RaceScene::Text(const std::string& path) const {
    GameObject* go = Find(path);
    engine::Text* t = go ? go->GetComponent<engine::Text>() : nullptr;
    // A missing label gives a text holding its path, so a failed comparison shows what was not
    // found.
    return t ? t->text : "<no label " + path + ">";
}

GameObject* RaceScene::Car(int i) const {
    return Find("Race/Car" + std::to_string(i));
}
