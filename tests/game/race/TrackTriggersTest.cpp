// The track's triggers with the real bike: save points, the end point, the chase kind's hints,
// ammunition pick-ups, and the loadout the bike brings: the guns' hold-back and the lent items of
// the announcement levels.
#include <string>

#include "RaceSceneFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Prefs.h"
#include "game/bike/BikeControl.h"
#include "game/bike/ReviveDialog.h"
#include "game/bike/TempScriptForBoostersETCmgrs.h"
#include "game/menus/LocalAchievements.h"
#include "game/race/BulletsPowerUps.h"
#include "game/race/Hint.h"
#include "game/race/RaceFinishPoint.h"
#include "game/race/SavePoint.h"
#include "game/race_ui/RaceResult.h"
#include "game/riders/BikeControlAI.h"
#include "game/state/GameConstants.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/weapons/WeaponLauncher.h"

using namespace engine;

namespace {

std::string Trigger(const std::string& name, const std::string& type, float z,
                    const std::string& tag = "Untagged") {
    return R"({"name": ")" + name + R"(", "tag": ")" + tag + R"(", "position": [0, 1, )" +
           std::to_string(z) +
           R"(], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [12, 3, 1]},
                                {"type": ")" +
           type + R"("}]})";
}

// A bare, comma-separated list of objects without enclosing brackets, so LoadTrack can append to
// it. The dialog refers to RevivePanel by name although that object comes later in the list, and
// the panel starts inactive so that a test can see it being opened.
constexpr const char* kTrack = R"(
  {"prefab": "Bike", "position": [0, 0.3, 0]},
  {"name": "Ground", "position": [0, -0.5, 50], "scale": [60, 1, 200],
   "components": [{"type": "BoxCollider"}]},
  {"name": "ReviveDialog", "components": [{"type": "ReviveDialog", "UIPanel": {"ref": "RevivePanel"}}]},
  {"name": "RevivePanel", "active": false})";

// Adds the player's bike to the race fixture. Each test calls LoadTrack before it touches bike or
// bikeCollider, which are null until then. Both are raw pointers into the loaded scene, so they
// must not be used after another scene has replaced it.
class Track : public RaceScene {
  protected:
    // The extra objects come without a leading comma, since one is put in here when the text is
    // not empty. Settings that components read while the scene comes up, such as the current gun
    // or the stored level, must be set before this call. The ASSERT in here leaves just this
    // helper, not the calling test, which would carry on with a null bike.
    void LoadTrack(const std::string& more = "") {
        Load(std::string(kTrack) + (more.empty() ? "" : ", " + more));
        bike = BikeControl::instance.get();
        ASSERT_NE(bike, nullptr);
        race->currentCar = bike->gameObject();
        bikeCollider = bike->GetComponent<BoxCollider>();
    }
    // The bike stood inside the volume at `z`, one step later out of it again.
    void PassThrough(float z) {
        // Moves the bike by setting its position, with two frames at each place so that physics
        // sees the overlap begin and end. The second place is 10 back, for example 20 for a volume
        // at 30, well clear of its half-unit reach. Without leaving, a second pass would not count
        // as a new entry.
        bike->transform()->SetPosition({0, 0.3f, z});
        Frames(2);
        bike->transform()->SetPosition({0, 0.3f, z - 10});
        Frames(2);
    }
    // Looks a gun up by the same number that the tests put into GameConstants::currentGun, and
    // returns the launchers mounted on it. It needs LoadTrack to have set bike.
    TempScriptForBoostersETCmgrs::GunLaunchers Launchers(int gun) const {
        return TempScriptForBoostersETCmgrs::LaunchersOf(
            bike->GetComponent<TempScriptForBoostersETCmgrs>()->BD.GunAt(gun));
    }
    BikeControl* bike = nullptr;
    Collider* bikeCollider = nullptr;
};

TEST_F(Track, ASavePointFiresOnceForThePlayersBike) {
    LoadTrack(Trigger("Save1", "SavePoint", 30));
    // Switches off the control script but leaves the bike's object and collider in the scene, so
    // the script cannot drive the bike away from where PassThrough puts it.
    bike->SetEnabled(false);
    PassThrough(30);
    ASSERT_EQ(race->LastSavePoint, Find("Save1")->transform());
    // Cleared by hand so that a second firing would show up as a new value; otherwise the old one
    // would hide it.
    race->LastSavePoint = nullptr;
    PassThrough(30);
    EXPECT_EQ(race->LastSavePoint, nullptr) << "a save point fires once";
}

TEST_F(Track, ASavePointIgnoresAnythingButThePlayer) {
    LoadTrack(Trigger("Save1", "SavePoint", 30) +
              R"(, {"name": "Rock", "components": [{"type": "BoxCollider"}]})");
    // Hands the rock's collider straight to the handler, so the result does not depend on physics
    // bringing the two together. The collider must still be enabled afterwards: a wrong visitor
    // may not use up the save point.
    Find("Save1")->GetComponent<SavePoint>()->OnTriggerEnter(
        Find("Rock")->GetComponent<Collider>());
    EXPECT_EQ(race->LastSavePoint, nullptr);
    EXPECT_TRUE(Find("Save1")->GetComponent<Collider>()->enabled());
}

TEST_F(Track, TheEndPointCountsTheBikeAndEachCarOnce) {
    // The car's body sits on the parent and its two colliders on children, so the handler has to
    // work back from a collider to the car it belongs to. At x = 30 the car is clear of the finish
    // volume, which reaches 6 to either side, and just the direct calls below bring it in.
    LoadTrack(Trigger("Finish", "RaceFinishPoint", 40) + R"(,
      {"name": "CarA", "tag": "Enemy", "position": [30, 1, 0], "components": [{"type": "Rigidbody"}],
       "children": [{"name": "Body", "components": [{"type": "BoxCollider"}]},
                    {"name": "Cab", "components": [{"type": "BoxCollider"}]}]})");
    StartRace();
    auto* finish = Find("Finish")->GetComponent<RaceFinishPoint>();
    finish->OnTriggerEnter(Find("CarA/Body")->GetComponent<Collider>());
    // By now the first call has counted the car and switched it off. This stands for the second
    // collider entering in the same step, which must not raise the count to 2.
    finish->OnTriggerEnter(Find("CarA/Cab")->GetComponent<Collider>());
    EXPECT_EQ(race->_carsCrossFinishLine, 1) << "two colliders, one car";
    EXPECT_FALSE(Find("CarA")->activeSelf());
    EXPECT_FALSE(race->isPlayerReached);
    PassThrough(40);
    EXPECT_TRUE(race->isPlayerReached);
    EXPECT_TRUE(race->decided()) << "none destroyed: the player's arrival wins";
}

// The player's bike first at a chase gate wins the race as any won race is won: the race manager
// scores it (the fixture's level: in the 20 s star time, not every car destroyed, so 300 and 2
// stars), the in-race controller pays and records it once however often the gate is entered,
// and no pop-up stops the end sequence, which reaches the result scene even when something does
// stop time.
TEST_F(Track, ALevelCompleteHintWinsThePaidRaceOnceAndEndsOnTheResultScene) {
    // Starting balance for the sums below: 200 + 300 points makes 500 cash, and 300 / 100 gives 3
    // gold.
    Prefs::SetInt("PlayerTotalCash", 200);
    Prefs::SetInt("levelNumber", 1);
    Prefs::SetInt("unlockedLevels", 1);
    LoadTrack(Trigger("LevelComplete", "Hint", 50));
    ui->RegionLevelsData = std::make_shared<RegionsLevelsDetails>();
    // One region holding levels 1 to 10, so winning level 1 moves on to level 2 within the same
    // region.
    ui->RegionLevelsData->LevelsDetails.push_back({1, 10, 9});
    StartRace();
    auto* hint = Find("LevelComplete")->GetComponent<Hint>();
    hint->OnTriggerEnter(bikeCollider);
    hint->OnTriggerEnter(bikeCollider);  // the bike's next collider in the same step
    EXPECT_TRUE(GameConstants::islevelCompleted);
    EXPECT_EQ(Prefs::GetString("levelState"), "complete");
    EXPECT_TRUE(race->chaseWon());
    EXPECT_FALSE(clock->StartCounter) << "the clock holds the finishing time";
    // The handler itself has already stored the outcome and stopped the clock. The scoring and the
    // payment are checked after these frames, in which the race manager and the in-race controller
    // react to it.
    Frames(2);
    EXPECT_EQ(ui->currentScoreValue, 300);
    EXPECT_EQ(Prefs::GetInt("PlayerTotalCash"), 500);
    EXPECT_EQ(Prefs::GetInt("PlayerTotalGold"), 3);
    EXPECT_EQ(Prefs::GetInt("stars_0_1"), 2);
    EXPECT_EQ(Prefs::GetInt("unlockedLevels"), 2);
    EXPECT_EQ(GameConstants::levelToReport, 2);
    EXPECT_EQ(Prefs::GetInt("Rating"), 0) << "no success pop-up, so no rate-us count";
    EXPECT_TRUE(RaceResult::paid);
    EXPECT_EQ(RaceResult::level, 1);
    EXPECT_EQ(RaceResult::cash, 300);
    EXPECT_EQ(RaceResult::stars, 2);
    EXPECT_FLOAT_EQ(RaceResult::time, clock->TimeCount);
    EXPECT_EQ(Time::timeScale, 1.f) << "the end sequence plays in moving time";

    // The flag down again (as leaving a screen clears it) and the gate entered once more.
    GameConstants::islevelCompleted = false;
    hint->OnTriggerEnter(bikeCollider);
    Frames(2);
    EXPECT_EQ(hint->counter, 1);
    EXPECT_EQ(Prefs::GetInt("PlayerTotalCash"), 500) << "paid once";
    EXPECT_EQ(GameConstants::levelToReport, 2) << "moved on once";

    Time::timeScale = 0.f;
    Seconds(3.2f);  // levelCompleteDelay, and no end camera here: straight to the result scene
    // A scene load is requested first and carried out later, so one more frame is run before
    // asking for the active scene.
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "GameOver");
}

// A fall after the gate (the bike's health run out on the run-out, the rival tumbling on) leaves a
// decided chase as it was: no "fail" over its outcome, no early result scene.
TEST_F(Track, ACrashAfterTheChaseIsDecidedChangesNothing) {
    LoadTrack(Trigger("LevelComplete", "Hint", 50) +
              R"(, {"prefab": "RivalBike", "position": [4, 0.3, 0]})");
    Frames(1);
    Find("LevelComplete")->GetComponent<Hint>()->OnTriggerEnter(bikeCollider);
    // Both crash paths are tried, the player's and the rival's, because either could otherwise
    // write "fail" over the stored "complete" or ask for the result scene.
    bike->Crash();
    BikeControlAI::instance->Crash();
    EXPECT_EQ(Prefs::GetString("levelState"), "complete");
    Frames(2);
    EXPECT_NE(SceneManager::GetActiveScene()->name(), "GameOver");
}

// The rival first at the finish loses the chase, and the result scene follows after 1 s; the
// player arriving afterwards changes nothing.
TEST_F(Track, TheRivalFirstAtALevelCompleteHintFailsTheChase) {
    LoadTrack(Trigger("LevelComplete", "Hint", 50) +
              R"(, {"prefab": "RivalBike", "position": [4, 0.3, 0]})");
    Frames(1);
    auto* rival = BikeControlAI::instance.get();
    ASSERT_NE(rival, nullptr);
    auto* hint = Find("LevelComplete")->GetComponent<Hint>();
    // The rival's collider goes in first and the player's after it, so the order of arrival is
    // fixed by the calls and not by how the bikes ride.
    hint->OnTriggerEnter(rival->GetComponent<BoxCollider>());
    EXPECT_TRUE(GameConstants::isLevelFailed);
    EXPECT_EQ(Prefs::GetString("levelState"), "fail_chase");
    hint->OnTriggerEnter(bikeCollider);
    EXPECT_FALSE(GameConstants::islevelCompleted) << "decided already";
    // The two waits bracket the delay: 0.8 s is short of 1 s, and 0.3 s more makes 1.1 s, just
    // past it.
    Seconds(0.8f);
    EXPECT_NE(SceneManager::GetActiveScene()->name(), "GameOver") << "not before 1 s";
    Seconds(0.3f);
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "GameOver");
    EXPECT_EQ(Prefs::GetString("levelState"), "fail_chase");
}

// Only the player's bike sets off a game-over trigger; the rival passing through leaves it armed.
TEST_F(Track, TheRivalLeavesAGameOverHintArmed) {
    LoadTrack(Trigger("GameOver", "Hint", 50) +
              R"(, {"prefab": "RivalBike", "position": [4, 0.3, 0]})");
    Frames(1);
    // Held through a handle because the object may be destroyed: a handle then tests false, where
    // a raw pointer would dangle.
    Handle<GameObject> trigger = Find("GameOver");
    trigger->GetComponent<Hint>()->OnTriggerEnter(
        BikeControlAI::instance->GetComponent<BoxCollider>());
    // Gives a pending destruction time to happen; checked at once, the trigger would still look
    // alive even if the rival had used it up.
    Frames(2);
    ASSERT_TRUE(trigger) << "still there";
    EXPECT_EQ(Prefs::GetString("levelState"), "");
    trigger->GetComponent<Hint>()->OnTriggerEnter(bikeCollider);
    EXPECT_EQ(Prefs::GetString("levelState"), "fail");
}

// Every win reports a step to the achievements, under the unlocked-level count's name ("0" while
// nothing writes that key).
TEST_F(Track, ALevelCompleteHintCountsTowardsTheAchievements) {
    // The instance is static and outlives a test, so it is cleared before this test's own
    // component is made and again at the end, where it would otherwise point into a world that is
    // gone.
    LocalAchievements::instance = nullptr;
    GameObject* holder = GameObject::Create("Achievements");
    // The holder is inactive while its component is added and filled, so the component first wakes
    // with its table in place.
    holder->SetActive(false);
    auto* achievements = holder->AddComponent<LocalAchievements>();
    // Both entries start at step 0. One reported step is enough to complete the first, whose key
    // is "0"; the second has key "1" and must stay at 0, which shows that steps go by key and not
    // to every entry.
    achievements->achievementsInfo = {{"First Dirt", "Win a race.", "0", 1, 0, false},
                                      {"Elsewhere", "Not this.", "1", 1, 0, false}};
    holder->SetActive(true);
    LoadTrack(Trigger("LevelComplete", "Hint", 50));
    Frames(1);
    Find("LevelComplete")->GetComponent<Hint>()->OnTriggerEnter(bikeCollider);
    EXPECT_TRUE(achievements->achievementsInfo[0].status);
    EXPECT_EQ(achievements->achievementsInfo[1].currentStep, 0);
    LocalAchievements::instance = nullptr;
}

TEST_F(Track, AGameOverHintOffersTheReviveOnlyWhileOneIsLeftAndAVideoIsReady) {
    sdk::AdMediation::CreateInstance();
    // A ready video is one half of the condition, and alreadyRevived still being false is the
    // other. The second half of the test changes just the flag, so the different outcome comes
    // from that alone.
    sdk::AdControl::SetRewardedAvailability(sdk::Availability::Available);
    LoadTrack(Trigger("GameOver", "Hint", 50));
    Handle<GameObject> trigger = Find("GameOver");
    trigger->GetComponent<Hint>()->OnTriggerEnter(bikeCollider);
    EXPECT_TRUE(Find("RevivePanel")->activeSelf()) << "the revive is offered";
    // A kinematic body is no longer moved by forces, so the bike stays put while the offer is
    // open.
    EXPECT_TRUE(bike->GetComponent<Rigidbody>()->isKinematic);
    Frames(1);
    EXPECT_TRUE(trigger) << "the trigger stays for another try";

    GameConstants::alreadyRevived = true;
    trigger->GetComponent<Hint>()->OnTriggerEnter(bikeCollider);
    EXPECT_EQ(Prefs::GetString("levelState"), "fail");
    EXPECT_FALSE(Find("RevivePanel")->activeSelf());
    Frames(1);
    EXPECT_FALSE(trigger) << "used up";
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "GameOver");
}

TEST_F(Track, TheGunsAreHeldBackForSixAndAHalfSeconds) {
    GameConstants::currentGun = 1;
    LoadTrack();
    const auto guns = Launchers(1);
    ASSERT_EQ(guns.size(), 2u);
    EXPECT_TRUE(guns[0]->gameObject()->activeInHierarchy()) << "the selected gun is mounted";
    // 6.3 s is still inside the hold-back of 6.5 s; the 0.3 s below bring the total to 6.6 s, just
    // past it.
    Seconds(6.3f);
    EXPECT_FALSE(guns[0]->enabled());
    EXPECT_FALSE(guns[1]->enabled());
    Seconds(0.3f);
    EXPECT_TRUE(guns[0]->enabled());
    EXPECT_TRUE(guns[1]->enabled());
}

TEST_F(Track, TheGunsKeepQuietFromTheStartPressUntilTheClockRuns) {
    GameConstants::currentGun = 1;
    LoadTrack();
    const auto guns = Launchers(1);
    ASSERT_EQ(guns.size(), 2u);
    Seconds(8.f);  // a player who read the objective for a while: the hold-back is over
    ASSERT_TRUE(guns[0]->enabled());
    race->StartLevel();
    EXPECT_FALSE(guns[0]->enabled()) << "the cars wait for Go, the guns with them";
    EXPECT_FALSE(guns[1]->enabled());
    // The countdown is bracketed too: 3.1 s after the press the guns are still off, and at 3.3 s
    // the clock runs and they are back on.
    Seconds(3.1f);
    EXPECT_FALSE(guns[0]->enabled());
    Seconds(0.2f);
    EXPECT_TRUE(clock->StartCounter);
    EXPECT_TRUE(guns[0]->enabled());
    EXPECT_TRUE(guns[1]->enabled());
}

// One row of the pick-up table. The name becomes part of the test's name, so it may hold letters,
// digits and underscores but no spaces.
struct PickUpCase {
    const char* name;
    int gun, unlockedLevels, levelNumber;
    bool stays;
};

class PickUps : public Track, public ::testing::WithParamInterface<PickUpCase> {};

TEST_P(PickUps, AreThereOnlyWithAGunOrOnTheFirstPlayOfTheGunLevel) {
    const PickUpCase& c = GetParam();
    // All three settings go in before the scene is loaded, since the pick-up decides while coming
    // up whether to stay; the check follows the load without a frame in between.
    GameConstants::currentGun = c.gun;
    Prefs::SetInt("unlockedLevels", c.unlockedLevels);
    Prefs::SetInt("levelNumber", c.levelNumber);
    LoadTrack(Trigger("Ammo", "BulletsPowerUps", 30));
    EXPECT_EQ(Find("Ammo")->activeSelf(), c.stays);
}

// Without a gun the pick-up stays when the level played is 5 and equals the unlocked count. With 7
// unlocked, level 5 is a replay and the pick-up goes; with gun 2 it stays even on level 3.
INSTANTIATE_TEST_SUITE_P(Race, PickUps,
                         ::testing::Values(PickUpCase{"NoGun", 0, 3, 3, false},
                                           PickUpCase{"WithAGun", 2, 3, 3, true},
                                           PickUpCase{"FirstPlayOfLevel5", 0, 5, 5, true},
                                           PickUpCase{"Level5Replayed", 0, 7, 5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Track, APickUpAddsThirtyRoundsToEachLauncherOnce) {
    GameConstants::currentGun = 1;
    LoadTrack(Trigger("Ammo", "BulletsPowerUps", 30) +
              R"(, {"name": "Ammunition", "components": [{"type": "Text"}]})");
    race->BulletsCounts = Find("Ammunition")->GetComponent<engine::Text>();
    const auto guns = Launchers(1);
    ASSERT_EQ(guns.size(), 2u);
    // Summed over both launchers, because the pick-up gives 30 to each, 60 in all, and the label
    // shows the sum.
    int before = guns[0]->ammunition + guns[1]->ammunition;
    bike->SetEnabled(false);
    PassThrough(30);
    EXPECT_EQ(guns[0]->ammunition + guns[1]->ammunition, before + 60);
    EXPECT_EQ(Text("Ammunition"), std::to_string(before + 60));
    EXPECT_FALSE(Find("Ammo")->activeSelf());
    PassThrough(30);
    EXPECT_EQ(guns[0]->ammunition + guns[1]->ammunition, before + 60) << "used once";
}

TEST_F(Track, TheGunLevelsFirstPressAnnouncesTheLentGunAndTheSecondStarts) {
    // The level is set before loading. The panel is hooked up afterwards, when it exists, but
    // still before the first StartLevel, which opens it.
    GameConstants::levelToReport = 5;
    levelCount = 5;
    LoadTrack(R"({"name": "GunsAvailable", "active": false})");
    race->GunsAvailavle = Find("GunsAvailable");
    race->StartLevel();
    EXPECT_TRUE(Find("GunsAvailable")->activeSelf());
    EXPECT_FALSE(Find("Canvas/ObjectivePanel")->activeSelf());
    EXPECT_TRUE(race->award);
    EXPECT_TRUE(Launchers(2)[0]->gameObject()->activeInHierarchy()) << "gun 2 is lent";
    // Car 1 being inactive serves as the sign that the race has not started; the second press
    // switches it on.
    EXPECT_FALSE(Car(1)->activeSelf()) << "no countdown yet";
    race->StartLevel();
    EXPECT_FALSE(Find("GunsAvailable")->activeSelf());
    EXPECT_TRUE(Car(1)->activeSelf());
    Seconds(4.6f);
    EXPECT_EQ(race->weapons.size(), 2u) << "the lent gun's counter comes up after the countdown";
}

TEST_F(Track, TheJetLevelsFirstPressAnnouncesAndTheSecondStarts) {
    GameConstants::levelToReport = 4;
    levelCount = 4;
    LoadTrack(R"({"name": "JetsAvailable", "active": false})");
    race->JetsAvailable = Find("JetsAvailable");
    // The same call has two meanings here: the first opens the announcement and returns without
    // starting, and the second closes it and starts the race.
    race->StartLevel();
    EXPECT_TRUE(Find("JetsAvailable")->activeSelf());
    EXPECT_FALSE(Car(1)->activeSelf());
    race->StartLevel();
    EXPECT_FALSE(Find("JetsAvailable")->activeSelf());
    EXPECT_TRUE(Car(1)->activeSelf());
}

}  // namespace
