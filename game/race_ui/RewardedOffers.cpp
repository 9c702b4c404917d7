/*
 * Runs one rewarded video at a time, from the offer to its result. Watch writes the offer's name
 * to ui.rewardType, and the answers read that name to decide what to grant or refuse. For a
 * revive, granted_ links the answers: Completed sets it, and Closed and FailedToShow treat its
 * absence as a refusal.
 */
#include "game/race_ui/RewardedOffers.h"

#include "game/race/GameManager.h"
#include "game/race/RewardedVideo.h"
#include "game/race_ui/CompletePopup.h"
#include "game/race_ui/InRaceShared.h"
#include "game/race_ui/RaceOutcome.h"
#include "game/race_ui/UINController.h"

using namespace engine;
using namespace in_race;

bool RewardedOffers::Available() {
    AdsManager* ads = Ads();
    return ads && ads->isRewardedAvailAble();
}

void RewardedOffers::CheckForSkipLevel(UINController& ui) {
    // Nothing is left to skip to once every level of the game is unlocked.
    int lastLevel = ui.RegionLevelsData ? ui.RegionLevelsData->TotalLevels() : 0;
    // With 20 levels and 20 unlocked this returns at once, without an interstitial either.
    if (ui.unLockedLevels >= lastLevel) return;
    // The skip is offered on the furthest unlocked level. Failing an older one, say level 3 with 8
    // unlocked, leads to the interstitial.
    if (ui.levelNo >= ui.unLockedLevels && Available())
        Show(ui.SkipLevelPanel, true);
    else if (AdsManager* ads = Ads())
        ads->ShowInterstitial(sdk::AdPlacement::OnFailure);
}

void RewardedOffers::Watch(UINController& ui, const std::string& offer) {
    Event("Failed:Revive:WtchVidoClk:Level_" + Level());
    Show(ui.DoubleRewardPanel, false);
    Show(ui.SkipLevelPanel, false);
    ui.rewardType = offer;
    // Must be cleared before the video starts, or an earlier revive's grant would hide a refusal
    // of this one.
    granted_ = false;
    if (ui.rewardType == "Revive") ui.isReviveClicked = true;
    RewardedVideo::Show();
}

void RewardedOffers::Completed(UINController& ui) {
    if (ui.rewardType == "DoubleCoins") {
        // One doubling per race, however many completions arrive.
        if (coinsDoubled_) return;
        coinsDoubled_ = true;
        // RecordWin has already paid the score once, so the same amount is added again before the
        // field is doubled. A score of 500 adds 500 more and then reads 1000; doubling first would
        // add 1000.
        AddToBalance(PrefKeys::PlayerTotalCash, ui.currentScoreValue);
        Prefs::Save();
        ui.currentScoreValue *= 2;
        if (CompletePopup* popup = CompletePopup::instance.get()) popup->RewardAnim();
        Show(ui.DoubleRewardPanel, false);
    } else if (ui.rewardType == "Revive") {
        Debug::Log("________________1_________________");
        Debug::Log("________________2_________________");
        granted_ = true;
        if (GameManager* race = GameManager::instance.get()) race->OnRespawnCar();
        Show(ui.RevivePanel, false);
        Debug::Log("________________3_________________");
    } else if (ui.rewardType == "SkipLevel") {
        // Counts from the controller's figure, not the stored one: with 6 there, a repeated
        // completion stores 7 again and not 8.
        Prefs::SetInt(PrefKeys::unlockedLevels, ui.unLockedLevels + 1);
        Prefs::Save();
        Show(ui.SkipLevelPanel, false);
    } else {
        // An unknown offer grants nothing and skips the reward sound.
        return;
    }
    if (SoundManager* s = Sounds())
        if (s->SFX_spounds) s->PlaySoundSFX(s->SFX_spounds->parkSound);
}

void RewardedOffers::Closed(UINController& ui) {
    if (ui.rewardType != "Revive") {
        Debug::Log("OnRewardClosed() 1");
        ui.StartCoroutine(ClosedRoutine(ui));
        return;
    }
    // The completion comes before the close: a revive video closed without it was refused.
    if (!granted_) ReviveRefused(ui);
}

void RewardedOffers::FailedToShow(UINController& ui) {
    // Without this the revive offer would wait for a video that never comes, with its buttons
    // held back by isReviveClicked.
    if (ui.rewardType == "Revive" && ui.isReviveClicked && !granted_) ReviveRefused(ui);
}

void RewardedOffers::ReviveRefused(UINController& ui) {
    ui.isReviveClicked = false;
    Show(ui.RevivePanel, false);
    RaceOutcome::FailWithCrash();
}

// Holds the controller by reference across the wait, so it must live at least that long.
Routine RewardedOffers::ClosedRoutine(UINController& ui) {
    Debug::Log("OnRewardClosed() 2");
    co_await Wait(2.f);
    Debug::Log("OnRewardClosed() 3");
    // Read after the wait, so it reflects the offer current at that moment, which another Watch
    // may have changed.
    bool revive = ui.rewardType == "Revive";
    Debug::Log(std::string(revive ? "True" : "False") + " --- video skipped showing failed panel");
    if (revive) {
        Show(ui.RevivePanel, false);
        Show(ui.levelFailed, true);
    }
}
