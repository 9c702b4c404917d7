#include "game/race/GameManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/store/Prefs.h"
#include "game/audio/SoundManager.h"
#include "game/bike/BikeControl.h"
#include "game/bike/GroundRaycasters.h"
#include "game/bike/ShowJetIcon.h"
#include "game/bike/SpeedEffect.h"
#include "game/bike/TempScriptForBoostersETCmgrs.h"
#include "game/race/DanceAnimHandler.h"
#include "game/race/RewardedVideo.h"
#include "game/race/TimerScript.h"
#include "game/riders/AssignWaypointsToChaiseMeter.h"
#include "game/riders/ChaiseMeter.h"
#include "game/services/AdsManager.h"
#include "game/services/DesignEventWrapper.h"
#include "game/state/GameConstants.h"
#include "sdk/tween/Tweener.h"

using namespace engine;

namespace {

// The jet and the gun that the jet-unlock and gun-unlock levels lend for one race.
constexpr int kLentItem = 2;

using ClipOf = SFX_Sounds::Clip SFX_Sounds::*;

void PlaySfx(ClipOf clip) {
    SoundManager* sound = SoundManager::instance.get();
    if (sound && sound->SFX_spounds) sound->PlaySoundSFX(sound->SFX_spounds.get()->*clip);
}

void PauseAllSound() {
    if (SoundManager::instance) SoundManager::instance->PauseAllSound();
}

std::string LevelSuffix() {
    return "Level_" + std::to_string(GameConstants::levelToReport);
}

void SetActive(const Handle<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

// ---- creation -----------------------------------------------------------------------------------

void GameManager::Awake() {
    instance = this;
    Register(this);
    if (levelNumber <= 0) {
        Prefs::SetInt(PrefKeys::levelNumber, 1);
        Prefs::SetInt(PrefKeys::unlockedLevels, 1);
        levelNumber = 1;
        GameConstants::levelToReport = 1;
        GameConstants::ActiveRegion = 0;
    }
    GameConstants::levelToReport = std::max(GameConstants::levelToReport, 1);
    GameConstants::ActiveRegion = std::max(GameConstants::ActiveRegion, 0);
    ArmLevel();
    SetActive(ObjectivePanel, true);
    SetControls(false);
}

void GameManager::ArmLevel() {
    int levels = static_cast<int>(LevelsData.size());
    if (levels == 0) {
        Debug::LogError(gameObject()->Path() + ": GameManager has no level records; no race");
        return;
    }
    // A stored level past this region's levels (an old profile, a hand-edited store) plays the
    // region's last level rather than nothing.
    if (GameConstants::levelToReport > levels) {
        Debug::LogWarning(fmt::format("{}: level {} is not among the {} levels here; playing {}",
                                      gameObject()->Path(), GameConstants::levelToReport, levels,
                                      levels));
        GameConstants::levelToReport = levels;
    }
    int index = GameConstants::levelToReport - 1;
    Debug::Log("<color=green>" + std::to_string(index) + "</color>");
    if (index < static_cast<int>(Ramps.size())) SetActive(Ramps[static_cast<size_t>(index)], true);
    _carsDistroyed = 0;
    _carsCrossFinishLine = 0;

    const ::LevelsData& r = LevelsData[static_cast<size_t>(index)];
    _totalCarsToDistroy = r.TotalCarsToEliminate;
    // A chase has no cars to hit: its objective is the level record's own text.
    if (ObjectiveText)
        ObjectiveText->text = r.TotalCarsToEliminate == 0 && !r.Objective.empty()
                                  ? r.Objective
                                  : fmt::format("Hit {} car(s) before reaching the end point.",
                                                r.TotalCarsToEliminate);
    if (Star1Time) Star1Time->text = fmt::format("{} Car(s)", r.TotalCarsToEliminate);
    if (Star2Time) Star2Time->text = fmt::format("{} sec", r.TwoStarTime);
    if (Star3Time) Star3Time->text = fmt::format("{} Cars", r.RaacingCars.size());
}

void GameManager::OnDestroy() {
    Unregister(this);
    if (instance == this) instance = nullptr;
}

void GameManager::Start() {
    if (!SkyBoxes.empty()) sky_ = Random::Range(0, static_cast<int>(SkyBoxes.size()));
    ApplySky();
    if (CountingText) CountingText->text.clear();
    if (AdsManager::Instance) AdsManager::Instance->LoadRewardedVideo();
}

void GameManager::ApplySky() {
    if (sky_ < 0) return;
    // Cameras that show the sky; one with a solid background of its own (the minimap) keeps it.
    for (Camera* cam : FindObjectsOfType<Camera>(true))
        if (cam->clearFlags == Camera::ClearFlags::Skybox)
            cam->backgroundColor = SkyBoxes[static_cast<size_t>(sky_)].color;
}

const ::LevelsData* GameManager::Record() const {
    size_t index = static_cast<size_t>(GameConstants::levelToReport - 1);
    return GameConstants::levelToReport >= 1 && index < LevelsData.size() ? &LevelsData[index]
                                                                          : nullptr;
}

bool GameManager::AllCarsAccountedFor() const {
    const ::LevelsData* r = Record();
    return r && _carsDistroyed + _carsCrossFinishLine >= static_cast<int>(r->RaacingCars.size());
}

// A development shortcut: G meets the destroy target at once (and counts one more car).
void GameManager::Update() {
    if (Input::GetKeyDown(KeyCode::G)) {
        _carsDistroyed = _totalCarsToDistroy;
        OnDistroyCar();
    }
    // The counter follows the gun as it fires, not only when a pick-up refreshes it.
    if (!weapons.empty() && Ammunition() != shownAmmunition_) ShowAmmunition();
}

// ---- objective and countdown --------------------------------------------------------------------

void GameManager::StartLevel() {
    DesignEventWrapper::LogDesignEvent("GamePlay:ObjctivPnelClos:" + LevelSuffix());
    // The start button is pressed once; a second press while the countdown runs changes nothing.
    if (countdownStarted_ || !Record()) return;
    if (ShowAnnouncement()) return;
    SetActive(GunsAvailavle, false);
    SetActive(JetsAvailable, false);
    if (GamePlayScore) GamePlayScore->text = fmt::format("0 / {}", _totalCarsToDistroy);
    SetActive(ObjectivePanel, false);
    SetControls(false);
    for (const auto& car : Record()->RaacingCars) SetActive(car, true);
    if (TempScriptForBoostersETCmgrs* boosters = Boosters()) boosters->HoldGuns(true);
    countdownStarted_ = true;
    StartCoroutine(Countdown());
}

// The gun-unlock and jet-unlock levels lend gun or jet 2 for the race and say so on a panel of
// their own; the panel's button starts the level proper.
bool GameManager::ShowAnnouncement() {
    TempScriptForBoostersETCmgrs* boosters = Boosters();
    int level = GameConstants::levelToReport;
    if (level == GameConstants::GunUnlockLevelNumber && GunsAvailavle &&
        !GunsAvailavle->activeSelf()) {
        award = true;
        SetActive(ObjectivePanel, false);
        GunsAvailavle->SetActive(true);
        if (boosters) {
            if (GameObject* gun = boosters->BD.GunAt(kLentItem)) gun->SetActive(true);
            boosters->EnableGunsAndJets(false);
        }
        DesignEventWrapper::LogDesignEvent("GamePlay:GunAvailable:Opened:" + LevelSuffix());
        return true;
    }
    if (level == GameConstants::JetUnlockLevelNumber && JetsAvailable &&
        !JetsAvailable->activeSelf()) {
        SetActive(ObjectivePanel, false);
        JetsAvailable->SetActive(true);
        Jet* jet = boosters ? boosters->BD.JetAt(kLentItem) : nullptr;
        if (jet) jet->gameObject()->SetActive(true);
        if (boosters) boosters->EnableGunsAndJets(true);
        if (ShowJetIcon::instance) ShowJetIcon::instance->showIcon(true);
        if (jet && SpeedEffect::instance) SpeedEffect::instance->JetEffects = jet->NitrosEffect;
        DesignEventWrapper::LogDesignEvent("GamePlay:JetAvailable:Opened:" + LevelSuffix());
        return true;
    }
    return false;
}

void GameManager::CountdownText(const char* text) {
    if (!CountingText) return;
    // Every figure pops in the same way: the label's tween starts over for each.
    sdk::Tweener* pop = CountingText->GetComponent<sdk::Tweener>();
    if (pop) pop->ResetToBeginning();
    CountingText->text = text;
    if (pop) pop->PlayForward();
}

Routine GameManager::Countdown() {
    auto camera = [this](size_t i, bool on) {
        if (i < countdownCameras.size()) SetActive(countdownCameras[i], on);
    };
    camera(0, true);
    SoundManager* sound = SoundManager::instance.get();
    if (sound && sound->SFX_spounds)
        sound->ChangeBackgroundSound(sound->SFX_spounds->GamePlaySound);
    co_await Wait(0.1f);
    CountdownText("3");
    PlaySfx(&SFX_Sounds::three);
    co_await Wait(1.f);
    CountdownText("2");
    camera(1, true);
    camera(0, false);
    PlaySfx(&SFX_Sounds::two);
    co_await Wait(1.f);
    CountdownText("1");
    camera(2, true);
    camera(1, false);
    PlaySfx(&SFX_Sounds::one);
    co_await Wait(0.5f);
    camera(3, true);
    camera(2, false);
    co_await Wait(0.5f);
    CountdownText("Go");
    PlaySfx(&SFX_Sounds::go);
    co_await Wait(0.1f);
    if (CountingText) CountingText->text.clear();
    SetControls(true);
    if (TimerScript::Instance) TimerScript::Instance->StartCounter = true;
    if (TempScriptForBoostersETCmgrs* boosters = Boosters()) boosters->HoldGuns(false);
    co_await Wait(0.1f);
    GunDisplay();
}

// ---- the gun's ammunition -----------------------------------------------------------------------

void GameManager::GunDisplay() {
    if (GameConstants::currentGun > 0) {
        SetActive(GunStatus, true);
        TakeWeapons(GameConstants::currentGun);
        ShowAmmunition();
    } else if (award) {
        StartCoroutine(GunStatusRoutine(award));
    } else {
        SetActive(GunStatus, false);
    }
}

// The lent gun's counter comes up a moment after the countdown.
Routine GameManager::GunStatusRoutine(bool awarded) {
    co_await Wait(1.f);
    if (!awarded) co_return;
    SetActive(GunStatus, true);
    TakeWeapons(kLentItem);
    ShowAmmunition();
}

TempScriptForBoostersETCmgrs* GameManager::Boosters() const {
    TempScriptForBoostersETCmgrs* boosters =
        currentCar ? currentCar->GetComponent<TempScriptForBoostersETCmgrs>() : nullptr;
    return boosters ? boosters : TempScriptForBoostersETCmgrs::instance.get();
}

void GameManager::TakeWeapons(int gun) {
    weapons.clear();
    TempScriptForBoostersETCmgrs* boosters = Boosters();
    if (!boosters) return;
    for (sdk::WeaponLauncher* l :
         TempScriptForBoostersETCmgrs::LaunchersOf(boosters->BD.GunAt(gun)))
        weapons.emplace_back(l);
}

int GameManager::Ammunition() const {
    int rounds = 0;
    for (const auto& l : weapons)
        if (l) rounds += l->ammunition;
    return rounds;
}

void GameManager::ShowAmmunition() {
    shownAmmunition_ = Ammunition();
    if (BulletsCounts) BulletsCounts->text = std::to_string(shownAmmunition_);
}

void GameManager::UpdateBulletCount() {
    if (weapons.empty() && currentCar) GunDisplay();
    if (!weapons.empty()) ShowAmmunition();
}

void GameManager::OnBulletsPowerUp() {
    if (weapons.empty()) UpdateBulletCount();
    for (auto& l : weapons)
        if (l) l->AddAmmunition(30);
    UpdateBulletCount();
    PlaySfx(&SFX_Sounds::LockSound);
}

// ---- chase meter ----

namespace {

void StartChaiseMeter(const ::LevelsData* record) {
    AssignWaypointsToChaiseMeter* assign = AssignWaypointsToChaiseMeter::instance.get();
    // The meter may sit on a panel that shows only once the race runs: it counts as there.
    if (!assign || (!ChaiseMeter::Instance && !FindObjectOfType<ChaiseMeter>(true))) return;
    assign->StartCoroutine(assign->AssignWaypoints(record ? record->CarPosition : nullptr));
}

}  // namespace

void GameManager::InitiateChaiseMeter() {
    if (levelNumber != 4) StartChaiseMeter(Record());
}

void GameManager::InitiateChaiseMeter2() {
    if (levelNumber == 4) StartChaiseMeter(Record());
}

// ---- counting -----------------------------------------------------------------------------------

void GameManager::OnDistroyCar() {
    ++_carsDistroyed;
    TimerScript* clock = TimerScript::Instance.get();
    if (_carsDistroyed == _totalCarsToDistroy && clock) clock->isCompleteObjective = true;
    if (GamePlayScore)
        GamePlayScore->text = fmt::format("{} / {}", _carsDistroyed, _totalCarsToDistroy);
    if (!AllCarsAccountedFor()) return;
    if (_carsDistroyed >= _totalCarsToDistroy) {
        if (clock && clock->StartCounter) Complete(Completion::A);
    } else {
        Fail("Racing cars made successful escapes", false);
    }
}

void GameManager::CarReachAtFininshLine() {
    ++_carsCrossFinishLine;
    if (!AllCarsAccountedFor()) return;
    TimerScript* clock = TimerScript::Instance.get();
    if (_carsDistroyed >= _totalCarsToDistroy) {
        if (clock && clock->StartCounter) Complete(Completion::B);
    } else if (_carsDistroyed >= 1) {
        Complete(Completion::C);
    } else if (!isPlayerReached) {
        Fail("Racing Cars made Escapes Successful", false);
    }
}

void GameManager::CarReachAtFininshLine(bool isPlayer) {
    if (!isPlayer) return;
    isPlayerReached = true;
    if (_carsDistroyed <= 0) {
        if (decided_) return;
        if (UINController) UINController->AddScore(100);
        Complete(Completion::D);
        return;
    }
    TimerScript* clock = TimerScript::Instance.get();
    // Stopped means switched off (a result or a pause), not merely held at the destroy target:
    // with the target met, reaching the end point is what ends the race.
    bool clockStopped = !clock || !clock->StartCounter;
    if (_carsDistroyed >= _totalCarsToDistroy && clockStopped) return;
    Complete(Completion::E);
}

// ---- the end of a race --------------------------------------------------------------------------

void GameManager::Complete(Completion variant) {
    // One result per race: a car that arrives after the level was decided changes nothing.
    if (decided_) return;
    decided_ = true;
    bool quiet = variant == Completion::C;  // the race goes on to the in-race controller
    if (!quiet) {
        StopClock();
        SetControls(false);
    }
    if (variant == Completion::A) {
        if (DanceAnimHandler::Instance) SetActive(DanceAnimHandler::Instance->FadingScreen, true);
        StartCoroutine(EndAnim());
    }
    if (!quiet) {
        PauseAllSound();
        PlaySfx(&SFX_Sounds::TargetCompleteSound);
        if (CompleteParticles) {
            CompleteParticles->SetActive(true);
            if (currentCar) Instantiate(*CompleteParticles, currentCar->transform());
        }
    }
    SendToCars("KillEngine");
    SendToCars("PauseCarSounds");
    StartCoroutine(LevelCompleteCutScene());
    if (variant == Completion::B) StartCoroutine(EndAnim());
    if (variant != Completion::D) CalculateStars();
    if (variant != Completion::A && variant != Completion::B) StartCoroutine(EndAnim());
}

void GameManager::CalculateStars() {
    const ::LevelsData* r = Record();
    if (!r) return;
    float raceTime = TimerScript::Instance ? TimerScript::Instance->TimeCount : 0.f;
    bool inTime = raceTime <= r->TwoStarTime;
    bool allDestroyed = _carsDistroyed >= static_cast<int>(r->RaacingCars.size());
    if (UINController) {
        UINController->AddScore((inTime ? 300 : 100) + (allDestroyed ? 500 : 0));
        UINController->SetEarnedStars(1 + (inTime ? 1 : 0) + (allDestroyed ? 1 : 0));
    }
}

void GameManager::WinChase() {
    if (decided_) return;
    decided_ = true;
    chaseWon_ = true;
    StopClock();
    SetControls(false);
    CalculateStars();
}

void GameManager::Fail(const char* reason, bool stopClock) {
    if (decided_) return;
    decided_ = true;
    SendToCars("KillEngine");
    SendToCars("PauseCarSounds");
    PauseAllSound();
    if (FailText) FailText->text = reason;
    if (stopClock) StopClock();
    GameConstants::isLevelFailed = true;
}

void GameManager::PlayerCarFall() {
    // While the offer is open the bike waits for the player's answer; a fall after the result
    // changes nothing.
    if (decided_ || reviveOpen_) return;
    // An offer needs its panel: without one the race would stand still with nothing to answer.
    bool canOffer = UINController && UINController->CanOfferRevive();
    if (!isOnceRespawn && canOffer && RewardedVideo::Ready()) {
        Time::timeScale = 0.f;
        DesignEventWrapper::LogDesignEvent("Failed:Revive:Shown:" + LevelSuffix());
        UINController->ShowReviveOffer();
        SetControls(false);
        isOnceRespawn = true;
        reviveOpen_ = true;
        return;
    }
    Fail("Player car crashed!", true);
}

// Back on the last ground the bike stood on safely, as it stood there (the recorded world
// placement; a passed save point does not move it).
void GameManager::AddScore(int score) {
    RaceScreen* ui = UINController ? UINController.get() : RaceScreen::Live();
    if (ui) ui->AddScore(score);
}

void GameManager::OnRespawnCar() {
    reviveOpen_ = false;
    GameObject* bike = currentCar.get();
    if (BikeControl* control = bike ? bike->GetComponent<BikeControl>() : nullptr) {
        control->Revive();
    } else if (GroundRaycasters* rays = bike ? bike->GetComponent<GroundRaycasters>() : nullptr) {
        Rigidbody* body = bike->GetComponent<Rigidbody>();
        if (body) body->isKinematic = true;
        bike->transform()->SetPositionAndRotation(rays->lastSavedPositions,
                                                  rays->lastSavedRotation);
        if (body) {
            body->velocity = Vector3::zero();
            body->angularVelocity = Vector3::zero();
            body->isKinematic = false;
        }
    }
    SetControls(true);
    Time::timeScale = 1.f;
}

Routine GameManager::LevelCompleteCutScene() {
    co_await WaitRealtime(5.f);
    PauseAllSound();
    GameConstants::islevelCompleted = true;
}

Routine GameManager::EndAnim() {
    co_await Wait(1.f);
    BikeControl* control = currentCar ? currentCar->GetComponent<BikeControl>() : nullptr;
    if (control) {
        SetActive(control->endCam, true);
        Transform* rider = control->bikeSetting.bikerMan.get();
        Animator* animator =
            rider ? rider->gameObject()->GetComponentInChildren<Animator>(true) : nullptr;
        if (animator) {
            if (DanceAnimHandler::Instance)
                animator->controller = DanceAnimHandler::Instance->policeAnimator;
            animator->SetInteger("Dance", 2);
        }
    }
    GameObject* player = GameObject::Create("temp sound player");
    AudioSource* music = player->AddComponent<AudioSource>();
    SoundManager* sound = SoundManager::instance.get();
    if (sound && sound->SFX_spounds) music->clip = sound->SFX_spounds->GamePlaySound;
    music->Play();
}

// ---- helpers ------------------------------------------------------------------------------------

void GameManager::SendToCars(const char* message) {
    gameObject()->BroadcastMessage(message);
}

void GameManager::AdoptControls(GameObject* controls) {
    if (!UINController || !controls) return;
    UINController->AdoptControls(controls);
    UINController->ShowControls(controlsShown_);
}

void GameManager::SetControls(bool shown) {
    controlsShown_ = shown;
    if (!UINController) return;
    UINController->ShowControls(shown);
    UINController->ShowGamePlay(shown);
}

void GameManager::StopClock() {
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
