// The scene-held records and level components load from scene files with their references.
#include <gtest/gtest.h>

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/platform/Debug.h"
#include "engine/render/Camera.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/SceneLoader.h"
#include "game/state/CarsShownObjects.h"
#include "game/state/Jet.h"
#include "game/state/Level.h"
#include "game/state/LevelsData.h"
#include "game/state/PlayerBikeData.h"

namespace {

// Stands in for the race manager and booster manager, which hold these records in the game.
class RecordHolder : public engine::Behaviour {
    REFLECT_TYPE(RecordHolder)
  public:
    // The three members cover different nestings: a list of records, a single record holding
    // lists, and a list of records that refer to objects and components.
    std::vector<LevelsData> levels;
    PlayerBikeData BD;
    std::vector<CarsShownObjects> carsShownObjects;
};

}  // namespace

// The names given here are the keys that scene text must use; a key that is not registered makes
// the load fail, as the last test shows. The unnamed namespace is closed before the registration
// and opened again after it.
REGISTER_TYPE(RecordHolder) {
    t.Base<engine::Behaviour>();
    t.Field("levels", &RecordHolder::levels);
    t.Field("BD", &RecordHolder::BD);
    t.Field("carsShownObjects", &RecordHolder::carsShownObjects);
}

namespace {

// References are names or slash-separated paths such as "Bike/Jet1/Flame", and may point forward:
// Race refers to Show, which comes after it. A null inside a list keeps its slot, so Jet1 lands at
// index 1. "RaacingCars" is the field's registered spelling and must stay as it is.
constexpr const char* kScene = R"({"objects": [
  {"name": "Start", "position": [1, 2, 3]},
  {"name": "EndCam", "active": false, "components": [{"type": "Camera"}]},
  {"name": "Rival", "active": false},
  {"name": "Car1"}, {"name": "Car2"},
  {"name": "Level1", "components": [{"type": "Level", "LevelPosition": {"ref": "Start"},
      "health": 6, "aiBikes": [{"ref": "Rival"}], "endCamera": {"ref": "EndCam"}}]},
  {"name": "Bike", "children": [
      {"name": "Jet1", "components": [{"type": "Jet", "NitrosEffect": {"ref": "Bike/Jet1/Flame"}}],
       "children": [{"name": "Flame", "active": false}]}]},
  {"name": "Race", "components": [{"type": "RecordHolder",
      "levels": [{"RaacingCars": [{"ref": "Car1"}, {"ref": "Car2"}], "TotalCarsToEliminate": 2,
                  "Objective": "Hit 2", "CarPosition": {"ref": "Start"}, "TwoStarTime": 45.5}],
      "BD": {"Jets": [null, {"ref": "Bike/Jet1"}], "Guns": [null]},
      "carsShownObjects": [{"CarObject": {"ref": "Show"}, "GunParent": {"ref": "Show/Guns"},
                            "JetParent": {"ref": "Show/Jets"}, "Smoke": {"ref": "Show/Smoke"}}]}]},
  {"name": "Show", "children": [
      {"name": "Guns", "children": [{"name": "NoGun"}, {"name": "Gun1"}]},
      {"name": "Jets", "children": [{"name": "NoJet"}]},
      {"name": "Smoke", "components": [{"type": "ParticleSystem"}]}]}
]})";

class SceneLoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        // The error list is shared by the process, so entries from an earlier test are dropped
        // first.
        engine::ContentErrors::Clear();
        scene = world.CreateScene("Test", 0);
    }
    engine::World world;
    engine::Scene* scene = nullptr;
};

TEST_F(SceneLoadTest, LevelRecordsAndJetsLoadWithTheirReferences) {
    engine::LoadResult r = engine::SceneLoader::LoadText(kScene, "test.scene.json", *scene);
    // The message prints the first error, and checks for an empty list first because indexing one
    // would be invalid.
    ASSERT_TRUE(r.ok) << (r.errors.empty() ? "" : r.errors[0].ToString());

    // The level registered itself during the load; no frame has run yet.
    Level* level = Level::Instance.get();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->LevelPosition->gameObject()->name, "Start");
    EXPECT_FLOAT_EQ(level->health, 6.f);
    EXPECT_EQ(level->endCamera->gameObject()->name, "EndCam");
    // Rival starts inactive in the scene text. The level wakes it when the frame runs, and finding
    // it by name serves as the check.
    world.Frame(1.f / 60);
    EXPECT_TRUE(engine::GameObject::Find("Rival")) << "woken by its level";

    auto* holder = engine::FindObjectOfType<RecordHolder>();
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->levels.size(), 1u);
    const LevelsData& l = holder->levels[0];
    EXPECT_EQ(l.RaacingCars.size(), 2u);
    // List order is kept, so index 1 is the second reference.
    EXPECT_EQ(l.RaacingCars[1]->name, "Car2");
    EXPECT_EQ(l.TotalCarsToEliminate, 2);
    EXPECT_FLOAT_EQ(l.TwoStarTime, 45.5f);
    EXPECT_FLOAT_EQ(l.ThreeStarTime, 10.f) << "unset fields keep their defaults";
    // The record and the level both refer to "Start" and must end up with the same component, not
    // with two copies.
    EXPECT_EQ(l.CarPosition.get(), level->LevelPosition.get());

    ASSERT_EQ(holder->carsShownObjects.size(), 1u);
    const CarsShownObjects& shown = holder->carsShownObjects[0];
    EXPECT_EQ(shown.CarObject->name, "Show");
    ASSERT_NE(shown.Smoke.get(), nullptr);
    EXPECT_EQ(shown.Smoke->gameObject()->name, "Smoke");
    // A model is the parent's child at that index. Guns has NoGun and Gun1, so 1 finds Gun1 and 2
    // is past the end; Jets has one child, so 1 is already past it.
    EXPECT_EQ(shown.GunModel(1)->name, "Gun1");
    EXPECT_EQ(shown.GunModel(2), nullptr) << "no such gun model";
    EXPECT_EQ(shown.JetModel(0)->name, "NoJet");
    EXPECT_EQ(shown.JetModel(1), nullptr);
    EXPECT_EQ(shown.JetModel(-1), nullptr);
    EXPECT_EQ(CarsShownObjects{}.GunModel(0), nullptr) << "no parent";

    Jet* jet = holder->BD.JetAt(1);
    ASSERT_NE(jet, nullptr);
    // Flame is inactive in the scene text, so finding it afterwards shows that the jet's
    // NitrosEffect reference was resolved to that object.
    jet->EnableDisableNitros(true);
    EXPECT_TRUE(engine::GameObject::Find("Bike/Jet1/Flame"));
}

TEST_F(SceneLoadTest, MisspeltLevelFieldsAreErrors) {
    // The first error must contain the given text: the unknown key itself, or the component type
    // that a referenced object lacks. The rows also cover a key inside a nested record and an
    // unknown key whose value is just null.
    struct Case {
        const char* component;
        const char* mentions;
    } cases[] = {
        {R"({"type": "Level", "heath": 3})", "heath"},
        {R"({"type": "Level", "endCamera": {"ref": "Plain"}})", "Camera"},
        {R"({"type": "RecordHolder", "levels": [{"RacingCars": []}]})", "RacingCars"},
        {R"({"type": "Jet", "NitroEffect": null})", "NitroEffect"},
        {R"({"type": "RecordHolder", "carsShownObjects": [{"Smoke": {"ref": "Plain"}}]})",
         "ParticleSystem"},
    };
    for (const Case& c : cases) {
        // Wraps the component in a small valid scene. Plain exists but has no components, so a
        // reference to it fails because of the missing type and not because of a missing object.
        std::string text =
            std::string(R"({"objects": [{"name": "Plain"}, {"name": "X", "components": [)") +
            c.component + "]}]}";
        engine::LoadResult r = engine::SceneLoader::LoadText(text, "bad.scene.json", *scene);
        EXPECT_FALSE(r.ok) << c.component;
        // Stops the test here if there is no error, since the next check reads the first one.
        ASSERT_FALSE(r.errors.empty()) << c.component;
        EXPECT_NE(r.errors[0].ToString().find(c.mentions), std::string::npos)
            << r.errors[0].ToString();
    }
}

}  // namespace
