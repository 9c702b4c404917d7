#include "game/race_ui/UINController.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Prefs.h"
#include "engine/ui/FocusNavigator.h"
#include "game/audio/SoundManager.h"
#include "game/bike/BikeControl.h"
#include "game/race/GameManager.h"
#include "game/race/RewardedVideo.h"
#include "game/race/TimerScript.h"
#include "game/race_ui/CompletePopup.h"
#include "game/race_ui/RaceOutcome.h"
#include "game/race_ui/RaceResult.h"
#include "game/services/AdsManager.h"
#include "game/services/DesignEventWrapper.h"
#include "game/state/GameConstants.h"

using namespace engine;

namespace {

void Show(const Handle<GameObject>& object, bool visible) {
    if (object) object->SetActive(visible);
}

void SetText(const Handle<Text>& label, const std::string& text) {
    if (label) label->text = text;
}

void Event(const std::string& name) {
    DesignEventWrapper::LogDesignEvent(name);
}

std::string Level() {
    return std::to_string(GameConstants::levelToReport);
}

AdsManager* Ads() {
    return AdsManager::Instance.get();
}

SoundManager* Sounds() {
    return SoundManager::instance.get();
}

void ButtonClick() {
    if (SoundManager* s = Sounds()) s->ButtonClick();
}

void ResumeAllSounds() {
    if (SoundManager* s = Sounds()) s->ResumeAllsounds();
}

void MainMenuMusic() {
    if (SoundManager* s = Sounds())
        if (s->SFX_spounds) s->ChangeBackgroundSound(s->SFX_spounds->DefaultMainMenuSound);
}

void BikeSounds(bool on) {
    if (BikeControl* bike = BikeControl::instance.get()) Show(bike->SoundsObj, on);
}

bool RaceClockRunning() {
    TimerScript* timer = TimerScript::Instance.get();
    return timer && timer->StartCounter;
}

void RaceClock(bool running) {
    if (TimerScript* timer = TimerScript::Instance.get()) timer->StartCounter = running;
}

// Leaving a result or pause screen: the race's banner gives way to the top one.
void TopBannerBack() {
    if (AdsManager* ads = Ads()) {
        ads->HideCurrentBanner();
        ads->ShowTopBanner();
    }
}

void ClearRaceFlags() {
    GameConstants::isGamePaused = false;
    GameConstants::isLevelFailed = false;
    GameConstants::islevelCompleted = false;
}

// A stored value the game wrote itself but that may have been damaged or edited: kept inside
// [low, high], with one line saying what was found.
int Clamped(std::string_view key, int value, int low, int high) {
    int clamped = std::clamp(value, low, std::max(low, high));
    if (clamped != value)
        Debug::LogWarning("UINController: stored \"" + std::string(key) +
                          "\" = " + std::to_string(value) + " is out of range; using " +
                          std::to_string(clamped));
    return clamped;
}

// Adds to a stored balance. A negative balance (a damaged store) starts again from 0 rather than
// swallowing the reward; a sum beyond 32 bits stays at the top.
void AddToBalance(std::string_view key, int amount) {
    int stored = Clamped(key, Prefs::GetInt(key), 0, std::numeric_limits<int>::max());
    long long sum = static_cast<long long>(stored) + amount;
    Prefs::SetInt(key,
                  static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max())));
}

}  // namespace

// ---- lifecycle ----------------------------------------------------------------------------------

void UINController::Awake() {
    instance = this;
    Register(this);
}

void UINController::OnDestroy() {
    if (instance == this) instance = nullptr;
    Unregister(this);
}

// ---- what the race asks of it -------------------------------------------------------------------

void UINController::ShowReviveOffer() {
    Show(RevivePanel, true);
}

void UINController::AdoptControls(GameObject* controls) {
    if (!controlsCanvas) controlsCanvas = controls;
}

void UINController::ShowControls(bool shown) {
    Show(controlsCanvas, shown);
}

void UINController::ShowGamePlay(bool shown) {
    Show(gamePlay, shown);
}

void UINController::OnEnable() {
    if (sdk::AdMediation* sdk = sdk::AdMediation::Instance()) {
        rewardCompleteId_ =
            sdk->rewardedVideoCompleted.Add(this, &UINController::OnCompleteRewardedVideo);
        rewardClosedId_ = sdk->rewardedVideoClosed.Add(this, &UINController::OnRewardClosed);
        rewardFailedId_ = sdk->rewardedVideoFailedToShow.Add([this] { OnRewardFailedToShow(); });
    }
}

void UINController::OnDisable() {
    if (sdk::AdMediation* sdk = sdk::AdMediation::Instance()) {
        sdk->rewardedVideoCompleted.Remove(rewardCompleteId_);
        sdk->rewardedVideoClosed.Remove(rewardClosedId_);
        sdk->rewardedVideoFailedToShow.Remove(rewardFailedId_);
    }
    GameConstants::islevelCompleted = false;
}

void UINController::Start() {
    currentScoreValue = 0;
    currentGoldValue = 0;
    Time::timeScale = 1.f;
    int lastLevel = RegionLevelsData ? RegionLevelsData->TotalLevels() : 0;
    unLockedLevels = Prefs::GetInt(PrefKeys::unlockedLevels);
    levelNo = Prefs::GetInt(PrefKeys::levelNumber);
    if (lastLevel > 0) {
        unLockedLevels = Clamped(PrefKeys::unlockedLevels, unLockedLevels, 0, lastLevel);
        levelNo = Clamped(PrefKeys::levelNumber, levelNo, 0, lastLevel);
    }
    // The race manager has clamped these at its creation; this is the level being played.
    RaceResult::Began(GameConstants::ActiveRegion, GameConstants::levelToReport, levelNo);
    if (AdsManager* ads = Ads()) {
        ads->LogScreenEvent("Gameplay");
        ads->LevelStartEvent(levelNo);
        ads->LevelStart(levelNo, GameConstants::currentVehicle, GameConstants::currentJetId,
                        GameConstants::currentGun);
    }
}

void UINController::Update() {
    if (Input::GetKeyDown(KeyCode::Alpha1)) {
        rewardType = "Revive";
        WatchVideo("Revive");
    }
    if (Input::GetKeyDown(KeyCode::Alpha2)) {
        rewardType = "Revive";
        OnRewardClosed();
    }
    if (isMessageShown) return;
    if (BackKeyPauses()) OnPauseClick();
    if (GameConstants::isGamePaused) {
        isMessageShown = true;
        // A tutorial or the revive offer may hold the race already: resuming gives that back.
        timeScaleBeforePause_ = Time::timeScale;
        Time::timeScale = 0.f;
        Show(gamePlay, false);
        Show(gamePaused, true);
        return;
    }
    if (GameConstants::islevelCompleted && !isLevelWasComplete) {
        if (ChaseWon())
            ChaseSuccess();
        else
            SuccessFlow();
    } else if (GameConstants::isLevelFailed) {
        FailureFlow();
    }
}

// The back key (Escape, a gamepad's B or Back) pauses a running race, unless the panel in front
// has a back button of its own (the revive offer's "no thanks"): the focus presses that one.
// A panel without one (a tutorial) is paused over like the race.
bool UINController::BackKeyPauses() const {
    if (!Input::GetButtonDown("Cancel") || GameConstants::isGamePaused || !RaceClockRunning())
        return false;
    FocusScope* front = FocusNavigator::CurrentScope();
    return !front || !front->cancelButton;
}

// ---- the race's outcome -------------------------------------------------------------------------

bool UINController::ChaseWon() const {
    GameManager* race = GameManager::instance.get();
    return race && race->chaseWon();
}

const episodeData* UINController::Region(int r) const {
    return RegionLevelsData ? RegionLevelsData->Find(r) : nullptr;
}

// The race manager's win: the success pop-up (or, every fourth success, the rate-us prompt
// before it) over a stopped game.
void UINController::SuccessFlow() {
    Show(controlsCanvas, false);
    forRateUs = std::max(0, Prefs::GetInt(PrefKeys::Rating)) + 1;
    Prefs::SetInt(PrefKeys::Rating, forRateUs);
    if (forRateUs % 4 != 0 || Prefs::HasKey(PrefKeys::RatingDoneByUser)) {
        if (AdsManager* ads = Ads()) ads->ShowInterstitial(sdk::AdPlacement::OnSuccess);
        BikeSounds(false);
        Show(levelCompleted, true);
        Event("GamePlay:LevelSuccess:Level_" + Level());
    } else {
        Show(RateUsPanel, true);
        Event("GamePlay:RateUs:Opened:Level_" + Level());
    }
    RecordWin();
    Time::timeScale = 0.f;
}

// A chase won at its gate ends on its own result scene ("GameOver") after the gate's end-camera
// sequence, which the player watches in moving time: the win is paid and recorded now, with no
// pop-up, rate-us prompt or interstitial over the finish.
void UINController::ChaseSuccess() {
    Show(controlsCanvas, false);
    Event("GamePlay:LevelSuccess:Level_" + Level());
    RecordWin();
}

// What every won race pays and stores, once: the stars when better, the score as cash and a
// hundredth of it as gold, and the progress on to the next level.
void UINController::RecordWin() {
    isLevelWasComplete = true;
    isMessageShown = true;

    std::string starsKey =
        PrefKeys::Stars(GameConstants::ActiveRegion, GameConstants::levelToReport);
    int storedStars = Clamped(starsKey, Prefs::GetInt(starsKey), 0, 3);
    int stars = std::clamp(EarnedStars, 0, 3);
    if (storedStars < stars) Prefs::SetInt(starsKey, stars);

    SetText(DoubleCoinsText, "you earned " + std::to_string(currentScoreValue) +
                                 " coins. watch video ad to double it.");
    SetText(CompleteScore, std::to_string(currentScoreValue));
    currentGoldValue = currentScoreValue / 100;
    SetText(GoldScore, std::to_string(currentGoldValue));
    AddToBalance(PrefKeys::PlayerTotalGold, currentGoldValue);
    AddToBalance(PrefKeys::PlayerTotalCash, currentScoreValue);
    Prefs::SetInt(PrefKeys::levelNumber, levelNo + 1);
    TimerScript* clock = TimerScript::Instance.get();
    RaceResult::Paid(clock ? clock->TimeCount : 0.f, stars, currentScoreValue, currentGoldValue);

    MoveToNextLevel();
    if (unLockedLevels < GameConstants::levelToReport)
        Prefs::SetInt(PrefKeys::unlockedLevels, GameConstants::levelToReport);
    Prefs::Save();

    if (AdsManager* ads = Ads()) {
        ads->HideDefaultBanner();
        ads->ShowCompleteBanner();
        ads->LevelSuccessEvent(levelNo);
    }
}

void UINController::MoveToNextLevel() {
    int r = GameConstants::ActiveRegion;
    int l = GameConstants::levelToReport;
    const episodeData* region = Region(r);
    if (!region) {
        Debug::LogError("UINController: the region table (RegionLevelsData) has no region " +
                        std::to_string(r) + "; the next level is not chosen");
        return;
    }
    bool lastOfRegion = l > region->maxLevelIndex;
    int lastRegion = RegionLevelsData->RegionCount() - 1;
    if (lastOfRegion && r < lastRegion) {
        if (r == 0)
            Debug::Log("<color=green>" + std::to_string(l) + ">" +
                       std::to_string(region->maxLevelIndex + 1) + "</color>");
        Debug::Log("<color=green>next region " + std::to_string(r + 2) + " level 1</color>");
        GameConstants::ActiveRegion += 1;
        GameConstants::levelToReport = 1;
    } else if (lastOfRegion) {
        Debug::Log("<color=green>game ended, load main menu</color>");
        SceneManager::LoadScene(1);
    } else {
        Debug::Log("<color=green>" + std::to_string(r) + "    " + std::to_string(l + 1) +
                   "</color>");
        Debug::Log("<color=green>only level incremented 1</color>");
        GameConstants::levelToReport += 1;
        int lastLevel = RegionLevelsData ? RegionLevelsData->TotalLevels() : 0;
        if (Prefs::GetInt(PrefKeys::levelNumber) < lastLevel &&
            Prefs::GetInt(PrefKeys::unlockedLevels) < lastLevel) {
            Prefs::SetInt(PrefKeys::levelNumber, Prefs::GetInt(PrefKeys::levelNumber) + 1);
            Prefs::SetInt(PrefKeys::unlockedLevels, Prefs::GetInt(PrefKeys::unlockedLevels) + 1);
        }
    }
}

void UINController::FailureFlow() {
    Debug::Log("Calling level failed");
    Show(controlsCanvas, false);
    isMessageShown = true;
    Time::timeScale = 0.f;
    Event("GamePlay:LevelFailed:Level_" + Level());
    BikeSounds(false);
    Show(levelFailed, true);
    if (AdsManager* ads = Ads()) {
        ads->HideDefaultBanner();
        ads->ShowFailBanner();
        ads->LevelFailEvent(levelNo);
        ads->failStatus(levelNo, GameConstants::currentVehicle, GameConstants::currentJetId,
                        GameConstants::currentGun);
    }
}

// ---- rewarded offers ----------------------------------------------------------------------------

bool UINController::isRewardedAvailable() {
    AdsManager* ads = Ads();
    return ads && ads->isRewardedAvailAble();
}

void UINController::CheckForSkipLevel() {
    // Nothing is left to skip to once every level of the game is unlocked.
    int lastLevel = RegionLevelsData ? RegionLevelsData->TotalLevels() : 0;
    if (unLockedLevels >= lastLevel) return;
    if (levelNo >= unLockedLevels && isRewardedAvailable())
        Show(SkipLevelPanel, true);
    else if (AdsManager* ads = Ads())
        ads->ShowInterstitial(sdk::AdPlacement::OnFailure);
}

void UINController::OnClickWatchVideoBtn(Handle<GameObject> button) {
    WatchVideo(button ? button->name : std::string());
}

void UINController::WatchVideo(const std::string& offer) {
    Event("Failed:Revive:WtchVidoClk:Level_" + Level());
    Show(DoubleRewardPanel, false);
    Show(SkipLevelPanel, false);
    rewardType = offer;
    rewardGranted_ = false;
    if (rewardType == "Revive") isReviveClicked = true;
    RewardedVideo::Show();
}

void UINController::OnCompleteRewardedVideo() {
    if (rewardType == "DoubleCoins") {
        // One doubling per race, however many completions arrive.
        if (coinsDoubled_) return;
        coinsDoubled_ = true;
        AddToBalance(PrefKeys::PlayerTotalCash, currentScoreValue);
        Prefs::Save();
        currentScoreValue *= 2;
        if (CompletePopup* popup = CompletePopup::instance.get()) popup->RewardAnim();
        Show(DoubleRewardPanel, false);
    } else if (rewardType == "Revive") {
        Debug::Log("________________1_________________");
        Debug::Log("________________2_________________");
        rewardGranted_ = true;
        if (GameManager* race = GameManager::instance.get()) race->OnRespawnCar();
        Show(RevivePanel, false);
        Debug::Log("________________3_________________");
    } else if (rewardType == "SkipLevel") {
        Prefs::SetInt(PrefKeys::unlockedLevels, unLockedLevels + 1);
        Prefs::Save();
        Show(SkipLevelPanel, false);
    } else {
        return;
    }
    if (SoundManager* s = Sounds())
        if (s->SFX_spounds) s->PlaySoundSFX(s->SFX_spounds->parkSound);
}

void UINController::OnRewardClosed() {
    if (rewardType != "Revive") {
        Debug::Log("OnRewardClosed() 1");
        StartCoroutine(RewardClosedRoutine());
        return;
    }
    // The completion comes before the close: a revive video closed without it was refused.
    if (!rewardGranted_) ReviveRefused();
}

void UINController::OnRewardFailedToShow() {
    // Without this the revive offer would wait for a video that never comes, with its buttons
    // held back by isReviveClicked.
    if (rewardType == "Revive" && isReviveClicked && !rewardGranted_) ReviveRefused();
}

void UINController::ReviveRefused() {
    isReviveClicked = false;
    Show(RevivePanel, false);
    RaceOutcome::FailWithCrash();
}

Routine UINController::RewardClosedRoutine() {
    Debug::Log("OnRewardClosed() 2");
    co_await Wait(2.f);
    Debug::Log("OnRewardClosed() 3");
    bool revive = rewardType == "Revive";
    Debug::Log(std::string(revive ? "True" : "False") + " --- video skipped showing failed panel");
    if (revive) {
        Show(RevivePanel, false);
        Show(levelFailed, true);
    }
}

void UINController::CloseDoubleRewardPanel() {
    Show(DoubleRewardPanel, false);
}

void UINController::CloseSkipAds() {
    Show(SkipLevelPanel, false);
}

// ---- pause, resume and leaving ------------------------------------------------------------------

void UINController::OnPauseClick() {
    BikeSounds(false);
    Event("GamePlay:GamePaused:Level_" + std::to_string(Prefs::GetInt(PrefKeys::levelNumber)));
    gameObject()->BroadcastMessage("PauseCarSounds");
    RaceClock(false);
    ButtonClick();
    Show(controlsCanvas, false);
    if (AdsManager* ads = Ads()) ads->ShowInterstitial(sdk::AdPlacement::OnPause);
    GameConstants::isGamePaused = true;
    if (AdsManager* ads = Ads()) {
        ads->HideDefaultBanner();
        ads->ShowPauseBanner();
    }
}

void UINController::OnResumeClick() {
    BikeSounds(true);
    Event("Pause:ResumeClk:Level_" + Level());
    gameObject()->BroadcastMessage("ResumeCarSounds");
    ResumeAllSounds();
    ButtonClick();
    isMessageShown = false;
    Time::timeScale = timeScaleBeforePause_;
    ClearRaceFlags();
    Show(gamePaused, false);
    Show(gamePlay, true);
    Show(controlsCanvas, true);
    RaceClock(true);
    if (AdsManager* ads = Ads()) {
        ads->HidePauseBanner();
        ads->ShowTopBanner();
    }
}

void UINController::LeaveScreens() {
    ResumeAllSounds();
    ButtonClick();
    ClearRaceFlags();
    isMessageShown = false;
    Time::timeScale = 1.f;
    Show(gamePaused, false);
    Show(levelFailed, false);
    Show(levelCompleted, false);
}

void UINController::OnRestartClick() {
    LeaveScreens();
    Show(gamePlay, true);
    if (isLevelWasComplete) {
        isMessageShown = true;
        GameConstants::islevelCompleted = false;
        // The success flow moved on to the next level; a restart replays the one just won.
        RaceResult::BackToPlayedLevel();
        Debug::Log("levelNumber in UIN controller : " +
                   std::to_string(Prefs::GetInt(PrefKeys::levelNumber)));
    }
    TopBannerBack();
    if (Scene* scene = SceneManager::GetActiveScene()) SceneManager::LoadScene(scene->buildIndex());
}

void UINController::OnMenuClick() {
    LeaveScreens();
    MainMenuMusic();
    TopBannerBack();
    SceneManager::LoadScene("MainMenu");
}

void UINController::Pause_OnClickRestart() {
    Event("Pause:RestartClk:Level_" + Level());
    OnRestartClick();
}

void UINController::Pause_OnClickHome() {
    Event("Pause:HomeClk:Level_" + Level());
    OnMenuClick();
}

void UINController::Failed_OnClickRestart() {
    Event("Failed:RestartClk:Level_" + Level());
    OnRestartClick();
}

void UINController::Failed_OnClickHome() {
    Event("Failed:HomeClk:Level_:" + Level());
    OnMenuClick();
}

void UINController::Success_OnClickRestart() {
    Event("Success:Restarted:Level_" + Level());
    OnRestartClick();
}

void UINController::Success_OnClickHome() {
    Event("Success:HomeClk:Level_" + Level());
    OnMenuClick();
}

void UINController::OnNextClick() {
    ResumeAllSounds();
    MainMenuMusic();
    ButtonClick();
    Time::timeScale = 1.f;
    ClearRaceFlags();
    isMessageShown = false;
    levelNo = GameConstants::levelToReport;
    TopBannerBack();
    std::string region = std::to_string(GameConstants::ActiveRegion + 1);
    Event("Success:Next:Clk:Bike:Used:" + std::to_string(Prefs::GetInt(PrefKeys::Selectedcar)));
    Event("Success:Next:Clk:Smoke:Used:" + std::to_string(GameConstants::currentSmokeId));
    Event("Success:Next:Clk:Gun:Used:" + std::to_string(GameConstants::currentGun));
    Event("Success:Next:Clk:Jet:Used:" + std::to_string(GameConstants::currentJetId));
    Event("Success:Next:Region:" + region + ":Lvl:Start_" + Level());
    Event("UI:GamePlay:Started_Next");
    SceneManager::LoadScene("Gameplay_Region_" + region);
}

void UINController::OnNextVideoClick() {
    ClearRaceFlags();
    isMessageShown = false;
}

void UINController::OnNextVideoCompleted(std::string) {
    if (unLockedLevels < levelNo + 1) Prefs::SetInt(PrefKeys::unlockedLevels, levelNo + 1);
    levelNo = Prefs::GetInt(PrefKeys::levelNumber);
    SceneManager::LoadScene("Garage");
}

void UINController::OnMoreGamesClick() {
    ButtonClick();
    Application::OpenURL(GameConstants::MORE_APPS_URL);
}

// ---- rate-us ------------------------------------------------------------------------------------

void UINController::ShowSuccessPanel(const char* how) {
    Show(RateUsPanel, false);
    BikeSounds(false);
    Show(levelCompleted, true);
    Event("Success:Level_" + Level() + ":RateUs:" + how);
    Event("GamePlay:LevelSuccess:Level_" + Level());
}

void UINController::OnLaterClickUINController() {
    ShowSuccessPanel("LaterClk");
}

void UINController::OnRateUsClickUINController() {
    Prefs::SetInt(PrefKeys::RatingDoneByUser, 1);
    Prefs::SetInt(PrefKeys::isRateUsDone, 1);
    Prefs::Save();
    OnLaterClickUINController();
    Application::OpenURL(rateUsLink);
    ShowSuccessPanel("RateUsClk");
}

// ---- registration -------------------------------------------------------------------------------

REGISTER_TYPE(UINController) {
    using U = UINController;
    t.Base<RaceScreen>();
    t.Static("instance", &U::instance);
    t.Field("RegionLevelsData", &U::RegionLevelsData);
    t.Field("controlsCanvas", &U::controlsCanvas);
    t.Field("gamePlay", &U::gamePlay);
    t.Field("gamePaused", &U::gamePaused);
    t.Field("levelCompleted", &U::levelCompleted);
    t.Field("levelFailed", &U::levelFailed);
    t.Field("RateUsPanel", &U::RateUsPanel);
    t.Field("DoubleRewardPanel", &U::DoubleRewardPanel);
    t.Field("RevivePanel", &U::RevivePanel);
    t.Field("SkipLevelPanel", &U::SkipLevelPanel);
    t.Field("GoldScore", &U::GoldScore);
    t.Field("CompleteScore", &U::CompleteScore);
    t.Field("DoubleCoinsText", &U::DoubleCoinsText);
    t.Field("rateUsLink", &U::rateUsLink);
    t.Field("forRateUs", &U::forRateUs);
    t.Field("currentScoreValue", &U::currentScoreValue);
    t.Field("currentGoldValue", &U::currentGoldValue);
    t.Field("unLockedLevels", &U::unLockedLevels);
    t.Field("levelNo", &U::levelNo);
    t.Field("isMessageShown", &U::isMessageShown);
    t.Field("isLevelWasComplete", &U::isLevelWasComplete);
    t.Field("rewardType", &U::rewardType);
    t.Field("EarnedStars", &U::EarnedStars);
    t.Field("isReviveClicked", &U::isReviveClicked);
    t.Field("levelCompletePanelOpened", &U::levelCompletePanelOpened);
    t.Op("AddScore", &U::AddScore);
    t.Op("isRewardedAvailable", &U::isRewardedAvailable);
    t.Op("OnPauseClick", &U::OnPauseClick);
    t.Op("OnResumeClick", &U::OnResumeClick);
    t.Op("Pause_OnClickRestart", &U::Pause_OnClickRestart);
    t.Op("Pause_OnClickHome", &U::Pause_OnClickHome);
    t.Op("Failed_OnClickRestart", &U::Failed_OnClickRestart);
    t.Op("Failed_OnClickHome", &U::Failed_OnClickHome);
    t.Op("Success_OnClickRestart", &U::Success_OnClickRestart);
    t.Op("Success_OnClickHome", &U::Success_OnClickHome);
    t.Op("OnRestartClick", &U::OnRestartClick);
    t.Op("OnMenuClick", &U::OnMenuClick);
    t.Op("OnNextClick", &U::OnNextClick);
    t.Op("OnNextVideoClick", &U::OnNextVideoClick);
    t.Op("OnNextVideoCompleted", &U::OnNextVideoCompleted);
    t.Op("OnMoreGamesClick", &U::OnMoreGamesClick);
    t.Op("OnClickWatchVideoBtn", &U::OnClickWatchVideoBtn);
    t.Op("CloseDoubleRewardPanel", &U::CloseDoubleRewardPanel);
    t.Op("CloseSkipAds", &U::CloseSkipAds);
    t.Op("CheckForSkipLevel", &U::CheckForSkipLevel);
    t.Op("OnRateUsClickUINController", &U::OnRateUsClickUINController);
    t.Op("OnLaterClickUINController", &U::OnLaterClickUINController);
    t.Op("OnCompleteRewardedVideo", &U::OnCompleteRewardedVideo);
    t.Op("OnRewardClosed", &U::OnRewardClosed);
}
