/*
 * Sets up one level in a fresh world and steps it in fixed frames of a sixtieth of a second, so a
 * race needs no display or player. The constructor writes the choice of level, bike and region
 * into the static GameConstants before loading the scene. Race calls StartRace itself, then
 * watches the game's singletons after each frame and copies what they show into a RaceOutcome.
 * Because that state is static and not held by the object, a second ride resets what the first one
 * left.
 */
#include "tests/apps/tools/levelgen/LevelRide.h"

#include "engine/core/Random.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneManager.h"
#include "game/bike/BikeControl.h"
#include "game/bike/BikeHealth.h"
#include "game/race/BoostTutorial.h"
#include "game/race/GameManager.h"
#include "game/race/TimerScript.h"
#include "game/race/Tutorial.h"
#include "game/state/GameConstants.h"
#include "sdk/bikekit/BikeAutopilot.h"

using namespace engine;

namespace levelgen {

namespace {

constexpr float kFrame = 1.f / 60.f;

// The rider answers whatever tutorial holds the race, as a player taps its panel.
void AnswerTutorials() {
    for (Tutorial* t : FindObjectsOfType<Tutorial>()) t->OnInstructionClicked();
    for (BoostTutorial* t : FindObjectsOfType<BoostTutorial>()) {
        t->PlayGame();
        if (Transform* panel = t->transform()->Find("Panel")) panel->gameObject()->SetActive(false);
    }
}

}  // namespace

LevelRide::LevelRide(int level, int bike, int region) {
    Content::SetRoot(DIRTBIKE_CONTENT_DIR);
    Random::InitState(1);
    GameConstants::Reset();
    GameConstants::islevelCompleted = false;
    GameConstants::isLevelFailed = false;
    // The region is stored 0-based but named 1-based: region 1 gives ActiveRegion 0 and the scene
    // "Gameplay_Region_1".
    GameConstants::ActiveRegion = region - 1;
    GameConstants::levelToReport = level;
    GameConstants::currentVehicle = bike;
    world_ = std::make_unique<World>();
    SceneManager::LoadScene("Gameplay_Region_" + std::to_string(region));
    SceneManager::ProcessPendingLoads();
    world_->Frame(kFrame);
}

LevelRide::~LevelRide() = default;

bool LevelRide::StartRace() {
    GameManager* gm = GameManager::instance.get();
    if (!gm || !gm->Record()) return false;
    // The play-scene loader brings the bike scene in and puts the bike on the start.
    for (int i = 0; i < 180 && !GameConstants::IsBikeLoaded; ++i) world_->Frame(kFrame);
    if (!GameConstants::IsBikeLoaded) return false;
    gm->StartLevel();
    gm->StartLevel();  // the announcement levels' panel button
    // Bounded at 600 frames, ten seconds of game time, so a countdown that never ends returns
    // false instead of hanging.
    for (int i = 0; i < 600 && TimerScript::Instance && !TimerScript::Instance->StartCounter; ++i)
        world_->Frame(kFrame);
    return TimerScript::Instance && TimerScript::Instance->StartCounter && BikeControl::instance;
}

RaceOutcome LevelRide::Race(float timeout, bool ride, float speedShare) {
    RaceOutcome out;
    if (!StartRace()) return out;
    GameManager* gm = GameManager::instance.get();
    TimerScript* clock = TimerScript::Instance.get();
    BikeControl* bike = BikeControl::instance.get();
    out.started = true;
    if (BikeHealth* health = BikeHealth::Instance()) out.bikeHealth = health->totalHealth;
    bike->KitSetForwardSpeedLimit(bike->KitForwardSpeedLimit() * speedShare);
    // A non-empty result ends the ride here: started is true, while won, reached and failed keep
    // their false defaults.
    if (ride && !sdk::BikeAutopilot::Engage(true).empty()) return out;
    if (ride && tune)
        for (sdk::BikeAutopilot* pilot : FindObjectsOfType<sdk::BikeAutopilot>()) tune(*pilot);
    float t0 = Time::time;
    bool crashed = false;
    while (Time::time - t0 < timeout) {
        world_->Frame(kFrame);
        // Counts changes of the flag, not frames: a crash lasting 90 frames adds one to crashes,
        // and its end adds one to revives.
        if (bike->crash != crashed) {
            crashed = bike->crash;
            ++(crashed ? out.crashes : out.revives);
        }
        if (Time::timeScale == 0.f) AnswerTutorials();
        if (gm->_carsCrossFinishLine > out.escaped) {
            out.escaped = gm->_carsCrossFinishLine;
            out.lastEscape = Time::time - t0;
        }
        // Tested after the tallies above, so a car that escapes in the deciding frame is still
        // counted.
        if (gm->isPlayerReached || GameConstants::isLevelFailed || gm->decided() ||
            GameConstants::islevelCompleted)
            break;
    }
    out.reached = gm->isPlayerReached;
    out.failed = GameConstants::isLevelFailed;
    // A chase is decided by the rival's referee, which completes the level.
    out.won = (gm->decided() || GameConstants::islevelCompleted) && !out.failed;
    out.rideTime = Time::time - t0;
    out.failText = gm->FailText ? gm->FailText->text : "";
    out.raceTime = clock->TimeCount;
    out.destroyed = gm->_carsDistroyed;
    return out;
}

}  // namespace levelgen
