/*
 * Connects the race to its screens and mostly decides when something happens, leaving the work
 * itself to three helpers. Start brings the saved progress into range and announces the race, then
 * Update polls the shared GameConstants flags each frame and hands a pause, a win or a failure to
 * the matching helper. Button handlers and ad events take the other way in and forward to the same
 * helpers, which get this controller by reference and work on its fields. The flags are static and
 * outlive the controller, so what one race leaves raised is seen by the next unless it is lowered.
 */
#include "game/race_ui/UINController.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/ui/FocusNavigator.h"
#include "game/race_ui/InRaceShared.h"
#include "game/race_ui/RaceResult.h"

using namespace engine;
using namespace in_race;

// ---- lifecycle ----------------------------------------------------------------------------------

void UINController::Awake() {
    // The latest controller to wake takes over `instance`, even if an earlier one has not been
    // destroyed yet.
    instance = this;
    Register(this);
}

void UINController::OnDestroy() {
    // Clears `instance` only while it still points here. If a new scene's controller has already
    // woken, the old one's destruction must not wipe the newer reference.
    if (instance == this) instance = nullptr;
    Unregister(this);
}

void UINController::OnEnable() {
    if (sdk::AdMediation* sdk = sdk::AdMediation::Instance()) {
        // The ids returned by Add are the only means kept for unsubscribing, so each one is stored
        // for OnDisable. The handlers capture this controller, and a subscription left behind
        // would call into it after it is gone.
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
    // The flag is static while isLevelWasComplete starts false in each controller. Left raised, it
    // would send the next controller's Update into the win flow without a race being won.
    GameConstants::islevelCompleted = false;
}

void UINController::Start() {
    currentScoreValue = 0;
    currentGoldValue = 0;
    // The time scale is global, so a stop left by an earlier result or pause screen would
    // otherwise freeze this race from its first frame.
    Time::timeScale = 1.f;
    // Without a region table this stays 0, and the stored progress and the active region are then
    // used unchecked.
    int lastLevel = RegionLevelsData ? RegionLevelsData->TotalLevels() : 0;
    unLockedLevels = Prefs::GetInt(PrefKeys::unlockedLevels);
    levelNo = Prefs::GetInt(PrefKeys::levelNumber);
    if (lastLevel > 0) {
        // Both stored numbers are bounded by the table's level count before anything below uses
        // them. With 40 levels, the allowed range is 0 to 40 with both ends included.
        unLockedLevels = Clamped(PrefKeys::unlockedLevels, unLockedLevels, 0, lastLevel);
        levelNo = Clamped(PrefKeys::levelNumber, levelNo, 0, lastLevel);
        // A region past the table (a scenario's or an old build's) would leave the next level
        // unchosen and the stars under a key no screen reads.
        const int lastRegion = RegionLevelsData->RegionCount() - 1;
        // With three regions lastRegion is 2, so an ActiveRegion of 5 becomes 2 and one of -1
        // becomes 0. std::clamp requires the upper bound not to be below the lower one, so
        // lastRegion must be at least 0 here.
        const int region = std::clamp(GameConstants::ActiveRegion, 0, lastRegion);
        if (region != GameConstants::ActiveRegion)
            Debug::LogWarning("UINController: ActiveRegion " +
                              std::to_string(GameConstants::ActiveRegion) +
                              " is not in the region table; using " + std::to_string(region));
        GameConstants::ActiveRegion = region;
    }
    // The race manager has clamped these at its creation; this is the level being played.
    RaceResult::Began(GameConstants::ActiveRegion, GameConstants::levelToReport, levelNo);
    // Reporting is optional: with no ads manager the race starts just the same. It comes after the
    // clamping so that the events carry the corrected levelNo.
    if (AdsManager* ads = Ads()) {
        ads->LogScreenEvent("Gameplay");
        ads->LevelStartEvent(levelNo);
        ads->LevelStart(levelNo, GameConstants::currentVehicle, GameConstants::currentJetId,
                        GameConstants::currentGun);
    }
}

// Each frame the controller turns the race's flags into its screens: a raised pause into the
// pause panel, the race manager's win or failure into the result screens.
void UINController::Update() {
    if (Input::GetKeyDown(KeyCode::Alpha1)) {
        rewardType = "Revive";
        offers_.Watch(*this, "Revive");
    }
    if (Input::GetKeyDown(KeyCode::Alpha2)) {
        rewardType = "Revive";
        OnRewardClosed();
    }
    // While a message is up nothing below runs: the back key does not pause, and neither a pause
    // nor an outcome opens another screen over it.
    if (isMessageShown) return;
    if (BackKeyPauses()) OnPauseClick();
    // The pause is tested before the outcome, so a win or failure flagged during a pause waits
    // until the race is resumed. It also follows the back key test, so a pause raised there shows
    // its panel in the same frame.
    if (GameConstants::isGamePaused) {
        pause_.ShowPaused(*this);
        return;
    }
    // isLevelWasComplete keeps a win from being handled again while the static flag stays up. The
    // win is tested first, so if both outcomes are raised before either is handled, the win is
    // taken.
    if (GameConstants::islevelCompleted && !isLevelWasComplete) {
        if (RacePayout::ChaseWon())
            RacePayout::ChaseSuccess(*this);
        else
            RacePayout::SuccessFlow(*this);
    } else if (GameConstants::isLevelFailed) {
        // This branch has no once-only test of its own. FailureFlow is called on each frame that
        // gets here with the flag up, until isMessageShown or a pause ends Update earlier.
        RacePayout::FailureFlow(*this);
    }
}

// The back key (Escape, a gamepad's B or Back) pauses a running race, unless the panel in front
// has a back button of its own (the revive offer's "no thanks"): the focus presses that one.
// A panel without one (a tutorial) is paused over like the race.
bool UINController::BackKeyPauses() const {
    // All three conditions must hold: the key went down, no pause is already raised and the race
    // clock runs. A second press during a pause therefore does not pause again.
    if (!Input::GetButtonDown("Cancel") || GameConstants::isGamePaused || !RaceClockRunning())
        return false;
    FocusScope* front = FocusNavigator::CurrentScope();
    return !front || !front->cancelButton;
}

// ---- what the race asks of it -------------------------------------------------------------------

void UINController::ShowReviveOffer() {
    Show(RevivePanel, true);
}

// The first canvas wins: one already assigned, by the scene or by an earlier call, is kept and the
// offered one is ignored.
void UINController::AdoptControls(GameObject* controls) {
    if (!controlsCanvas) controlsCanvas = controls;
}

void UINController::ShowControls(bool shown) {
    Show(controlsCanvas, shown);
}

void UINController::ShowGamePlay(bool shown) {
    Show(gamePlay, shown);
}

// ---- rewarded offers (RewardedOffers) -----------------------------------------------------------

bool UINController::isRewardedAvailable() {
    return RewardedOffers::Available();
}

void UINController::CheckForSkipLevel() {
    RewardedOffers::CheckForSkipLevel(*this);
}

// The name of the clicked object is what tells Watch which offer is meant, so renaming a button in
// the scene changes the request. A null handle passes an empty name.
void UINController::OnClickWatchVideoBtn(Handle<GameObject> button) {
    offers_.Watch(*this, button ? button->name : std::string());
}

// This and the two handlers below report to the same offers_ object that started the video, so
// what it keeps about the offer is at hand when the ad's events arrive.
void UINController::OnCompleteRewardedVideo() {
    offers_.Completed(*this);
}

void UINController::OnRewardClosed() {
    offers_.Closed(*this);
}

void UINController::OnRewardFailedToShow() {
    offers_.FailedToShow(*this);
}

void UINController::CloseDoubleRewardPanel() {
    Show(DoubleRewardPanel, false);
}

void UINController::CloseSkipAds() {
    Show(SkipLevelPanel, false);
}

// ---- pause, resume and leaving (PauseAndLeaving) ------------------------------------------------

void UINController::OnPauseClick() {
    PauseAndLeaving::Pause(*this);
}

// Resume goes through pause_, the same object Update used to show the panel, because the time
// scale to give back is remembered from that pause.
void UINController::OnResumeClick() {
    pause_.Resume(*this);
}

void UINController::OnRestartClick() {
    PauseAndLeaving::Restart(*this);
}

void UINController::OnMenuClick() {
    PauseAndLeaving::Menu(*this);
}

// The pause, failure and success screens have their own restart and home handlers only so that the
// event names the screen. Each sends its event first and then joins the shared OnRestartClick or
// OnMenuClick, which leaves the race.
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
    PauseAndLeaving::Next(*this);
}

// Lowering isMessageShown lets Update past its early return again. The race flags are cleared in
// the same call so that an outcome already dealt with is not picked up on the next frame.
void UINController::OnNextVideoClick() {
    ClearRaceFlags();
    isMessageShown = false;
}

// The text is part of the registered signature but is not used, so the result does not depend on
// it.
void UINController::OnNextVideoCompleted(std::string) {
    PauseAndLeaving::NextVideoCompleted(*this);
}

void UINController::OnMoreGamesClick() {
    ButtonClick();
    Application::OpenURL(GameConstants::MORE_APPS_URL);
}

// ---- rate-us (RacePayout) -----------------------------------------------------------------------

void UINController::OnLaterClickUINController() {
    RacePayout::Later(*this);
}

void UINController::OnRateUsClickUINController() {
    RacePayout::RateUs(*this);
}

// ---- registration -------------------------------------------------------------------------------

REGISTER_TYPE(UINController) {
    using U = UINController;
    t.Base<RaceScreen>();
    // The quoted names are independent of the C++ ones: renaming a member leaves its registered
    // name as it was, and whatever looks it up by name relies on that text. The helpers and the
    // subscription ids are not registered here, the ids being valid only between OnEnable and
    // OnDisable.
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
    // The completed and closed handlers can be called by name as well as through the subscriptions
    // made in OnEnable.
    t.Op("OnCompleteRewardedVideo", &U::OnCompleteRewardedVideo);
    t.Op("OnRewardClosed", &U::OnRewardClosed);
}
