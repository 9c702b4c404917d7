/*
 * Holds the state of one race and hands its events to three parts: start_ arms and starts the
 * level, completion_ takes destroyed and escaped cars, falls, respawns and stars, and ammunition_
 * follows the rounds. The parts keep no link to the manager; each call passes *this, so they share
 * the fields here. Awake puts the level globals in range before arming the level, and Record()
 * then uses them to find the level's entry. Controls start hidden, and their last state is
 * remembered for panels that arrive later.
 */
#include "game/race/GameManager.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/store/Prefs.h"
#include "game/race/RaceManagerShared.h"
#include "game/race/TimerScript.h"
#include "game/riders/AssignWaypointsToChaiseMeter.h"
#include "game/riders/ChaiseMeter.h"
#include "game/services/AdsManager.h"

using namespace engine;
using namespace race_manager;

// ---- creation -----------------------------------------------------------------------------------

void GameManager::Awake() {
    // Set before the level is armed, so code reached from ArmLevel can already find this manager
    // through the static handle.
    instance = this;
    Register(this);
    // Zero or less counts as no level chosen: the race falls back to level 1 of region 0 and
    // stores that with one unlocked level.
    if (levelNumber <= 0) {
        Prefs::SetInt(PrefKeys::levelNumber, 1);
        Prefs::SetInt(PrefKeys::unlockedLevels, 1);
        levelNumber = 1;
        GameConstants::levelToReport = 1;
        GameConstants::ActiveRegion = 0;
    }
    // Levels count from 1 and regions from 0, hence the different lower bounds: a level of 0
    // becomes 1, a region of -1 becomes 0. This has to come before ArmLevel, as Record() finds no
    // entry for a level below 1.
    GameConstants::levelToReport = std::max(GameConstants::levelToReport, 1);
    GameConstants::ActiveRegion = std::max(GameConstants::ActiveRegion, 0);
    start_.ArmLevel(*this);
    SetActive(ObjectivePanel, true);
    SetControls(false);
}

void GameManager::OnDestroy() {
    // The sound manager outlives the race: the region's air stays with the region.
    if (SoundManager* sound = SoundManager::instance.get(); sound && GamePlayAmbience)
        sound->StopAmbiance(GamePlayAmbience);
    Unregister(this);
    // Another manager may have taken the handle in its own Awake by now; that one must stay.
    if (instance == this) instance = nullptr;
}

void GameManager::Start() {
    // Drawn once per race. ApplySky only reads the index, so running it again gives the same sky.
    if (!SkyBoxes.empty()) sky_ = Random::Range(0, static_cast<int>(SkyBoxes.size()));
    ApplySky();
    if (CountingText) CountingText->text.clear();
    if (AdsManager::Instance) AdsManager::Instance->LoadRewardedVideo();
}

void GameManager::ApplySky() {
    // A negative index means no sky was drawn, and the cameras keep the colours they have.
    if (sky_ < 0) return;
    // Cameras that show the sky; one with a solid background of its own (the minimap) keeps it.
    for (Camera* cam : FindObjectsOfType<Camera>(true))
        if (cam->clearFlags == Camera::ClearFlags::Skybox)
            cam->backgroundColor = SkyBoxes[static_cast<size_t>(sky_)].color;
}

std::shared_ptr<engine::AudioClip> GameManager::RaceMusic() const {
    // The level's own track goes first, then the sound manager's general one. The result is null
    // when neither is there, so callers have to expect that.
    if (GamePlayMusic) return GamePlayMusic;
    SoundManager* sound = SoundManager::instance.get();
    return sound && sound->SFX_spounds ? sound->SFX_spounds->GamePlaySound : nullptr;
}

const ::LevelsData* GameManager::Record() const {
    // Level 1 is entry 0. For level 0 the subtraction wraps to a huge index, but the >= 1 test
    // rejects it; with 5 entries, level 6 gives index 5 and null. The pointer leads into the
    // LevelsData vector, so it holds only while that vector is not resized.
    size_t index = static_cast<size_t>(GameConstants::levelToReport - 1);
    return GameConstants::levelToReport >= 1 && index < LevelsData.size() ? &LevelsData[index]
                                                                          : nullptr;
}

bool GameManager::AllCarsAccountedFor() const {
    const ::LevelsData* r = Record();
    // With 5 racing cars, 3 destroyed and 2 over the line make it true. The test is >= because the
    // counts can pass the total, for instance through the shortcut in Update. Without a record it
    // stays false.
    return r && _carsDistroyed + _carsCrossFinishLine >= static_cast<int>(r->RaacingCars.size());
}

// A development shortcut: G meets the destroy target at once (and counts one more car).
void GameManager::Update() {
    if (Input::GetKeyDown(KeyCode::G)) {
        _carsDistroyed = _totalCarsToDistroy;
        OnDistroyCar();
    }
    ammunition_.Follow(*this);
}

// ---- the parts' faces ---------------------------------------------------------------------------

void GameManager::StartLevel() {
    start_.StartLevel(*this);
}

void GameManager::UpdateBulletCount() {
    ammunition_.UpdateBulletCount(*this);
}

void GameManager::OnBulletsPowerUp() {
    ammunition_.OnBulletsPowerUp(*this);
}

void GameManager::OnDistroyCar() {
    completion_.CarDestroyed(*this);
}

void GameManager::CarReachAtFininshLine() {
    completion_.CarEscaped(*this);
}

void GameManager::CarReachAtFininshLine(bool isPlayer) {
    // Only the player's arrival counts here. False does nothing, not even count an escaped car;
    // that is the job of the overload without an argument.
    if (isPlayer) completion_.PlayerReachedEnd(*this);
}

void GameManager::CalculateStars() {
    completion_.CalculateStars(*this);
}

void GameManager::WinChase() {
    completion_.WinChase(*this);
}

void GameManager::PlayerCarFall() {
    completion_.PlayerFell(*this);
}

void GameManager::OnRespawnCar() {
    completion_.Respawn(*this);
}

void GameManager::AddScore(int score) {
    // The linked screen comes first, then whichever one is live; with neither, the points are
    // dropped.
    RaceScreen* ui = UINController ? UINController.get() : RaceScreen::Live();
    if (ui) ui->AddScore(score);
}

// ---- chase meter --------------------------------------------------------------------------------

namespace {

void StartChaiseMeter(const ::LevelsData* record) {
    AssignWaypointsToChaiseMeter* assign = AssignWaypointsToChaiseMeter::instance.get();
    // The meter may sit on a panel that shows only once the race runs: it counts as there.
    if (!assign || (!ChaiseMeter::Instance && !FindObjectOfType<ChaiseMeter>(true))) return;
    // The coroutine runs on the assigner, not on this manager, so it is tied to that object's
    // life. A level without a record passes a null position.
    assign->StartCoroutine(assign->AssignWaypoints(record ? record->CarPosition : nullptr));
}

}  // namespace

void GameManager::InitiateChaiseMeter() {
    // This and InitiateChaiseMeter2 split the levels between them: on level 4 only the second
    // starts the meter, on the others only this one. A caller may therefore invoke both and still
    // start it once.
    if (levelNumber != 4) StartChaiseMeter(Record());
}

void GameManager::InitiateChaiseMeter2() {
    if (levelNumber == 4) StartChaiseMeter(Record());
}

// ---- controls and the cars ----------------------------------------------------------------------

void GameManager::SendToCars(const char* message) {
    // The message goes by name down this object's hierarchy, so a car has to sit below the manager
    // to receive it.
    gameObject()->BroadcastMessage(message);
}

void GameManager::AdoptControls(GameObject* controls) {
    if (!UINController || !controls) return;
    UINController->AdoptControls(controls);
    // New controls take the state last set through SetControls, so a panel adopted while the
    // controls are hidden does not pop up early.
    UINController->ShowControls(controlsShown_);
}

void GameManager::SetControls(bool shown) {
    // Remembered even when there is no screen yet, because AdoptControls reads it later.
    controlsShown_ = shown;
    if (!UINController) return;
    UINController->ShowControls(shown);
    UINController->ShowGamePlay(shown);
}

void GameManager::StopClock() {
    // Clears only the running flag; the timer's other values are left as they are.
    if (TimerScript::Instance) TimerScript::Instance->StartCounter = false;
}

REGISTER_TYPE(GameManager) {
    using G = GameManager;
    t.Base<Behaviour>();
    t.Static("instance", &G::instance);
    t.Field("levelNumber", &G::levelNumber);
    t.Field("LevelsData", &G::LevelsData);
    t.Field("ObjectiveText", &G::ObjectiveText);
    t.Field("Star1Time", &G::Star1Time);
    t.Field("Star2Time", &G::Star2Time);
    t.Field("Star3Time", &G::Star3Time);
    t.Field("_totalCarsToDistroy", &G::_totalCarsToDistroy);
    t.Field("_carsDistroyed", &G::_carsDistroyed);
    t.Field("_carsCrossFinishLine", &G::_carsCrossFinishLine);
    t.Field("isPlayerReached", &G::isPlayerReached);
    t.Field("GamePlayScore", &G::GamePlayScore);
    t.Field("ObjectivePanel", &G::ObjectivePanel);
    t.Field("UINController", &G::UINController);
    t.Field("FailText", &G::FailText);
    t.Field("SkyBoxes", &G::SkyBoxes);
    t.Field("GamePlayMusic", &G::GamePlayMusic);
    t.Field("GamePlayAmbience", &G::GamePlayAmbience);
    t.Field("CompleteParticles", &G::CompleteParticles);
    t.Field("GunsAvailavle", &G::GunsAvailavle);
    t.Field("JetsAvailable", &G::JetsAvailable);
    t.Field("MiniMapCamera", &G::MiniMapCamera);
    t.Field("GreenArrow", &G::GreenArrow);
    t.Field("CountingText", &G::CountingText);
    t.Field("currentCar", &G::currentCar);
    t.Field("countdownCameras", &G::countdownCameras);
    t.Field("LastSavePoint", &G::LastSavePoint);
    t.Field("weapons", &G::weapons);
    t.Field("GunStatus", &G::GunStatus);
    t.Field("BulletsCounts", &G::BulletsCounts);
    t.Field("Ramps", &G::Ramps);
    t.Field("award", &G::award);
    t.Field("isOnceRespawn", &G::isOnceRespawn);
    t.Op("StartLevel", &G::StartLevel);
    t.Op("InitiateChaiseMeter", &G::InitiateChaiseMeter);
    t.Op("InitiateChaiseMeter2", &G::InitiateChaiseMeter2);
    t.Op("OnDistroyCar", &G::OnDistroyCar);
    // Both overloads go by one name, so each needs a cast to say which is meant; a plain
    // &G::CarReachAtFininshLine would be ambiguous.
    t.Op("CarReachAtFininshLine", static_cast<void (G::*)()>(&G::CarReachAtFininshLine));
    t.Op("CarReachAtFininshLine", static_cast<void (G::*)(bool)>(&G::CarReachAtFininshLine));
    t.Op("PlayerCarFall", &G::PlayerCarFall);
    t.Op("OnRespawnCar", &G::OnRespawnCar);
    t.Op("CalculateStars", &G::CalculateStars);
    t.Op("OnBulletsPowerUp", &G::OnBulletsPowerUp);
    t.Op("UpdateBulletCount", &G::UpdateBulletCount);
    t.Op("decided", &G::decided);
    t.Op("chaseWon", &G::chaseWon);
}
