/*
 * Runs the revive offer from crash to outcome. OfferAfterCrash either opens the panel through
 * SetActive or goes straight to _LaterClicked. Once open, Update counts down until time runs out
 * or a video is requested, and the ad callbacks then end in a revive or in _LaterClicked.
 * `isActive` and `videoPending_` tell those callbacks whether the offer is still undecided.
 */
#include "game/bike/ReviveDialog.h"

#include "engine/core/Reflection.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Prefs.h"
#include "game/bike/BikeControl.h"
#include "game/services/AdsManager.h"
#include "game/state/GameConstants.h"
#include "sdk/ads/AdMediation.h"

using namespace engine;

namespace {
constexpr float kCountdownSeconds = 5.f;
}

void ReviveDialog::Awake() {
    // The first dialog keeps the slot; a later one neither replaces it nor clears it in OnDestroy.
    if (!instance) instance = this;
}

void ReviveDialog::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ReviveDialog::OnEnable() {
    if (sdk::AdMediation* sdk = sdk::AdMediation::Instance()) {
        completedId_ = sdk->rewardedVideoCompleted.Add(this, &ReviveDialog::OnRewardSuccess);
        closedId_ = sdk->rewardedVideoClosed.Add(this, &ReviveDialog::OnRewardClosed);
    }
}

void ReviveDialog::OnDisable() {
    if (sdk::AdMediation* sdk = sdk::AdMediation::Instance()) {
        sdk->rewardedVideoCompleted.Remove(completedId_);
        sdk->rewardedVideoClosed.Remove(closedId_);
    }
}

void ReviveDialog::Start() {
    if (!loadingImage && loadingBar) loadingImage = loadingBar->gameObject()->GetComponent<Image>();
}

void ReviveDialog::Update() {
    if (!isActive || videoPending_) return;
    // Opened at 10 s, the bar stands at 0.6 at 12 s, and the ride ends at 15 s.
    float fill = 1.f - (Time::time - time) / kCountdownSeconds;
    if (loadingImage) loadingImage->fillAmount = fill;
    if (fill <= 0.f) _LaterClicked();
}

void ReviveDialog::OfferAfterCrash() {
    ReviveDialog* dialog = instance.get();
    // A ride already decided (the chase won or lost at its gate) is not ended a second time by
    // a bike falling over after the line: its outcome and its way to the result scene stand.
    if (!dialog || GameConstants::islevelCompleted || GameConstants::isLevelFailed) return;
    sdk::AdMediation* ads = sdk::AdMediation::Instance();
    bool videoReady = ads && ads->IsRewardedVideoAvailable(sdk::AdPlacement::Rewarded);
    if (GameConstants::alreadyRevived || !videoReady)
        dialog->_LaterClicked();
    else
        dialog->SetActive(true);
}

void ReviveDialog::SetActive(bool value) {
    isActive = value;
    bool showing = UIPanel && UIPanel->activeSelf();
    // Activating an offer already on screen leaves its countdown running, so a second trigger for
    // the same crash grants no extra time.
    if (value && !showing) {
        time = Time::time;
        videoPending_ = false;
    }
    if (UIPanel) UIPanel->SetActive(value);
}

void ReviveDialog::_OnReviveClicked() {
    AdsManager* ads = AdsManager::Instance.get();
    // Without an ads manager the click is ignored and the countdown goes on.
    if (!ads) return;
    // Set before the video is asked for, so a close arriving during that call already counts as
    // skipped.
    videoPending_ = true;
    ads->ShowRewardedVideo();
}

// Works with or without an open panel, since OfferAfterCrash may come here directly. The failed
// state is saved before the scene load is asked for.
void ReviveDialog::_LaterClicked() {
    SetEnabled(false);
    Prefs::SetString(PrefKeys::levelState, PrefKeys::LevelStateFail);
    Prefs::Save();
    isActive = false;
    videoPending_ = false;
    if (UIPanel) UIPanel->SetActive(false);
    SceneManager::LoadScene("GameOver");
}

void ReviveDialog::OnRewardSuccess() {
    // Every enabled listener hears a completion; this one grants only while its offer is up.
    if (!isActive) return;
    // Cleared here so that the close following a completion does not end the ride just revived.
    videoPending_ = false;
    GameConstants::alreadyRevived = true;
    if (BikeControl::instance) BikeControl::instance->Revive();
    SetActive(false);
}

void ReviveDialog::OnRewardClosed() {
    // The completion comes before the close, so a video still pending here was skipped.
    if (isActive && videoPending_) _LaterClicked();
}

REGISTER_TYPE(ReviveDialog) {
    t.Base<Behaviour>();
    t.Static("instance", &ReviveDialog::instance);
    t.Field("UIPanel", &ReviveDialog::UIPanel);
    t.Field("loadingBar", &ReviveDialog::loadingBar);
    t.Field("loadingImage", &ReviveDialog::loadingImage);
    t.Field("time", &ReviveDialog::time);
    t.Field("isActive", &ReviveDialog::isActive);
    t.Op("SetActive", &ReviveDialog::SetActive);
    t.Op("_OnReviveClicked", &ReviveDialog::_OnReviveClicked);
    t.Op("_LaterClicked", &ReviveDialog::_LaterClicked);
    t.Op("OnRewardSuccess", &ReviveDialog::OnRewardSuccess);
}
