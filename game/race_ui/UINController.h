// The in-race interface of a region's play scene: it turns the race manager's outcome flags into
// the success, failure and pause screens, pays the race score out as cash and gold, stores the
// stars and unlocks the next level, and runs the rewarded offers (revive, double coins, skip
// level), the rate-us prompt and the leaving buttons. One per play scene, reached via `instance`.
//
// A chase level won at its "LevelComplete" gate is paid and recorded the same way, but shows no
// pop-up: it ends on its own result scene ("GameOver") after the gate's end-camera sequence.
//
// Every result screen stops time (time scale 0); the leaving buttons set it back to 1 before a
// scene loads. The pause stops it too, and resuming gives back the time scale it found, so a
// tutorial or the revive offer paused over still holds the race. A race pays once: a win is
// recorded at most once per controller, and a reload makes a fresh controller for a fresh race.
//
// The result, pause and offer screens are drawn over everything else of the race (the tutorial
// panels too) and take the keyboard and gamepad through the screens' focus navigator.
//
// The members below are the controller's face; its jobs are parts of their own: the outcome's
// screens and payout with the rate-us prompt (RacePayout), the rewarded offers (RewardedOffers),
// pause, resume and leaving (PauseAndLeaving). This file's source keeps the lifecycle and what the
// race asks of it.
#pragma once

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/race/RaceScreen.h"
#include "game/race_ui/PauseAndLeaving.h"
#include "game/race_ui/RacePayout.h"
#include "game/race_ui/RewardedOffers.h"
#include "game/state/GameConstants.h"
#include "game/state/RegionsLevelsDetails.h"

class UINController : public RaceScreen {
    REFLECT_TYPE(UINController)
  public:
    static inline engine::Handle<UINController> instance;

    std::shared_ptr<RegionsLevelsDetails> RegionLevelsData;
    engine::Handle<engine::GameObject> controlsCanvas;
    engine::Handle<engine::GameObject> gamePlay;
    engine::Handle<engine::GameObject> gamePaused;
    engine::Handle<engine::GameObject> levelCompleted;
    engine::Handle<engine::GameObject> levelFailed;
    engine::Handle<engine::GameObject> RateUsPanel;
    engine::Handle<engine::GameObject> DoubleRewardPanel;
    engine::Handle<engine::GameObject> RevivePanel;
    engine::Handle<engine::GameObject> SkipLevelPanel;
    engine::Handle<engine::Text> GoldScore;
    engine::Handle<engine::Text> CompleteScore;
    engine::Handle<engine::Text> DoubleCoinsText;

    int forRateUs = 0;
    int currentScoreValue = 0;
    int currentGoldValue = 0;
    int unLockedLevels = 0;
    int levelNo = 0;
    bool isMessageShown = false;
    bool isLevelWasComplete = false;
    std::string rewardType;
    int EarnedStars = 3;
    bool isReviveClicked = false;
    bool levelCompletePanelOpened = false;

    // The store page the rate-us button opens.
    std::string rateUsLink = GameConstants::RATE_US_LINK;

    void AddScore(int score) override { currentScoreValue += score; }
    bool isRewardedAvailable();

    // ---- buttons
    void OnPauseClick();
    void OnResumeClick();
    void Pause_OnClickRestart();
    void Pause_OnClickHome();
    void Failed_OnClickRestart();
    void Failed_OnClickHome();
    void Success_OnClickRestart();
    void Success_OnClickHome();
    void OnRestartClick();
    void OnMenuClick();
    void OnNextClick();
    void OnNextVideoClick();
    void OnNextVideoCompleted(std::string text);
    void OnMoreGamesClick();
    void OnClickWatchVideoBtn(engine::Handle<engine::GameObject> button);
    void CloseDoubleRewardPanel();
    void CloseSkipAds();
    void CheckForSkipLevel();
    void OnRateUsClickUINController();
    void OnLaterClickUINController();

    // ---- ad SDK events
    void OnCompleteRewardedVideo();
    void OnRewardClosed();
    void OnRewardFailedToShow();

    // ---- what the race asks of it (RaceScreen)
    void SetEarnedStars(int stars) override { EarnedStars = stars; }
    bool CanOfferRevive() const override { return static_cast<bool>(RevivePanel); }
    void ShowReviveOffer() override;
    void AdoptControls(engine::GameObject* controls) override;
    void ShowControls(bool shown) override;
    void ShowGamePlay(bool shown) override;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    // Each job of the controller has a part of its own, which works on these fields.
    friend class RacePayout;
    friend class RewardedOffers;
    friend class PauseAndLeaving;

    bool BackKeyPauses() const;

    RewardedOffers offers_;
    PauseAndLeaving pause_;
    int rewardCompleteId_ = 0;
    int rewardClosedId_ = 0;
    int rewardFailedId_ = 0;
};
