/*
 * Connects the game to the ad SDK and the analytics SDKs. One manager survives scene changes;
 * while enabled it listens to the ad SDK's events and uses them to request the next ad after one
 * closes or fails to show. The banner calls share a single banner view, created on first need and
 * then shown at the placement asked for. Each ad call looks the SDK up afresh and does nothing
 * with it when it is absent. Level and screen calls build event names from their arguments and
 * send them on.
 */
#include "game/services/AdsManager.h"

#include "engine/core/Reflection.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "game/services/AppEventWrapper.h"
#include "game/services/StoreLinks.h"
#include "game/state/GameConstants.h"
#include "sdk/analytics/AppEvents.h"
#include "sdk/analytics/DesignEvents.h"

using engine::Debug;
using sdk::AdMediation;
using sdk::AdPlacement;

namespace {

std::string LevelName(int levelNo) {
    return "Level_" + std::to_string(levelNo);
}

// The level events go through the app-event wrapper when there is one; without it the event
// still reaches the SDK, only without the wrapper's log line.
void AppEvent(const std::string& info) {
    if (AppEventWrapper* w = AppEventWrapper::Instance.get()) {
        w->LogEvent(info);
    } else {
        sdk::AppEvents::LogEvent(info);
    }
}

// Level 3 with car 1, jet 2 and gun 0 gives "Level_3:Car_1: Jet_2:Gun_0". The space before Jet is
// part of the event name, so changing it would start a new name in the analytics.
std::string Loadout(int levelNo, int car, int jet, int gun) {
    return LevelName(levelNo) + ":Car_" + std::to_string(car) + ": Jet_" + std::to_string(jet) +
           ":Gun_" + std::to_string(gun);
}

}  // namespace

// The strings are the names these members are registered under, so renaming a method in C++ need
// not change its string. ShowBannerAt, HideBanner and FollowSdk are left out and are reached
// through the methods listed.
REGISTER_TYPE(AdsManager) {
    t.Base<engine::Behaviour>();
    t.Static("Instance", &AdsManager::Instance);
    t.Field("adsBannerView", &AdsManager::adsBannerView);
    t.Op("ShowDefaultBanner", &AdsManager::ShowDefaultBanner);
    t.Op("ShowTopBanner", &AdsManager::ShowTopBanner);
    t.Op("ShowCompleteBanner", &AdsManager::ShowCompleteBanner);
    t.Op("ShowFailBanner", &AdsManager::ShowFailBanner);
    t.Op("ShowPauseBanner", &AdsManager::ShowPauseBanner);
    t.Op("ShowExitBanner", &AdsManager::ShowExitBanner);
    t.Op("HideDefaultBanner", &AdsManager::HideDefaultBanner);
    t.Op("HidePauseBanner", &AdsManager::HidePauseBanner);
    t.Op("HideFailBanner", &AdsManager::HideFailBanner);
    t.Op("HideCompleteBanner", &AdsManager::HideCompleteBanner);
    t.Op("HideExitBanner", &AdsManager::HideExitBanner);
    t.Op("HideCurrentBanner", &AdsManager::HideCurrentBanner);
    t.Op("CreateBannerView", &AdsManager::CreateBannerView);
    t.Op("ShowInterstitial", &AdsManager::ShowInterstitial);
    t.Op("CacheInterstitial", &AdsManager::CacheInterstitial);
    t.Op("LoadRewardedVideo", &AdsManager::LoadRewardedVideo);
    t.Op("isRewardedAvailAble", &AdsManager::isRewardedAvailAble);
    t.Op("ShowRewardedVideo", &AdsManager::ShowRewardedVideo);
    t.Op("OpenMoreAppsLink", &AdsManager::OpenMoreAppsLink);
    t.Op("OpenRateUsLink", &AdsManager::OpenRateUsLink);
    t.Op("OpenPrivacyLink", &AdsManager::OpenPrivacyLink);
    t.Op("LogScreenEvent", &AdsManager::LogScreenEvent);
    t.Op("LevelStartEvent", &AdsManager::LevelStartEvent);
    t.Op("LevelFailEvent", &AdsManager::LevelFailEvent);
    t.Op("LevelSuccessEvent", &AdsManager::LevelSuccessEvent);
    t.Op("LevelEvent", &AdsManager::LevelEvent);
    t.Op("LevelStart", &AdsManager::LevelStart);
    t.Op("failStatus", &AdsManager::failStatus);
    t.Op("OnAdsInitializationSuccess", &AdsManager::OnAdsInitializationSuccess);
    t.Op("OnInterstitialAdClosed", &AdsManager::OnInterstitialAdClosed);
    t.Op("OnInterstitialAdFailedToShow", &AdsManager::OnInterstitialAdFailedToShow);
    t.Op("OnRewardedVideoAdClosed", &AdsManager::OnRewardedVideoAdClosed);
    t.Op("OnRewardedVideoAdFailToShow", &AdsManager::OnRewardedVideoAdFailToShow);
}

// ---- lifecycle ----------------------------------------------------------------------------

void AdsManager::Awake() {
    // A manager already in place wins, and the newcomer destroys its whole game object. The early
    // return keeps it from taking over Instance or being carried across scenes.
    if (Instance && Instance.get() != this) {
        // Tells OnEnable and OnDisable to do nothing for this object, so a duplicate never
        // subscribes and each SDK event is handled once.
        duplicate_ = true;
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
    engine::DontDestroyOnLoad(gameObject());
    ApplyLinkSettings();
}

void AdsManager::OnEnable() {
    if (duplicate_) return;
    Debug::Log("AdsManager: listening to the ad SDK");
    FollowSdk(true);
}

void AdsManager::OnDisable() {
    if (duplicate_) return;
    Debug::Log("AdsManager: no longer listening to the ad SDK");
    FollowSdk(false);
}

// Subscribes and unsubscribes through the same list, so the two cannot drift apart; a new SDK
// event needs one line here. If the SDK is absent when the manager is enabled, nothing is
// subscribed, and the next attempt comes when it is enabled again.
void AdsManager::FollowSdk(bool on) {
    AdMediation* sdk = AdMediation::Instance();
    if (!sdk) return;
    Follow(sdk->initializationSucceeded, on, this, &AdsManager::OnAdsInitializationSuccess);
    Follow(sdk->rewardedVideoClosed, on, this, &AdsManager::OnRewardedVideoAdClosed);
    Follow(sdk->rewardedVideoFailedToShow, on, this, &AdsManager::OnRewardedVideoAdFailToShow);
    Follow(sdk->interstitialFailedToShow, on, this, &AdsManager::OnInterstitialAdFailedToShow);
    Follow(sdk->interstitialClosed, on, this, &AdsManager::OnInterstitialAdClosed);
}

// ---- banners ------------------------------------------------------------------------------

void AdsManager::CreateBannerView() {
    // Calling this repeatedly is harmless: an existing view is kept. Without the SDK the view
    // stays empty, and a later show or hide tries again.
    if (adsBannerView || !AdMediation::Instance()) return;
    adsBannerView = AdMediation::Instance()->CreateBannerView();
    Debug::Log("Creating New BannerView");
}

void AdsManager::ShowBannerAt(AdPlacement placement) {
    // Creates the view if initialization has not done so yet. It can still be empty afterwards,
    // hence the test before it is dereferenced.
    CreateBannerView();
    if (AdMediation* sdk = AdMediation::Instance(); sdk && adsBannerView)
        sdk->ShowBanner(*adsBannerView, placement);
}

void AdsManager::HideBanner() {
    // Hiding also creates the view when there is none, so a hide that comes before any show still
    // reaches the SDK.
    CreateBannerView();
    if (AdMediation* sdk = AdMediation::Instance(); sdk && adsBannerView)
        sdk->HideBanner(*adsBannerView);
}

void AdsManager::ShowDefaultBanner() {
    ShowBannerAt(AdPlacement::MainMenu);
}
// Uses the same placement as the default banner, so the two calls have the same effect.
void AdsManager::ShowTopBanner() {
    ShowBannerAt(AdPlacement::MainMenu);
}
void AdsManager::ShowCompleteBanner() {
    ShowBannerAt(AdPlacement::OnSuccess);
}
void AdsManager::ShowFailBanner() {
    ShowBannerAt(AdPlacement::OnFailure);
}
void AdsManager::ShowPauseBanner() {
    ShowBannerAt(AdPlacement::OnPause);
}
void AdsManager::ShowExitBanner() {
    ShowBannerAt(AdPlacement::AppExit);
}
// This and the hide methods below all act on the one shared view. Their names do not select a
// banner: HidePauseBanner also hides one put up by ShowFailBanner.
void AdsManager::HideDefaultBanner() {
    HideBanner();
}
void AdsManager::HidePauseBanner() {
    HideBanner();
}
void AdsManager::HideFailBanner() {
    HideBanner();
}
void AdsManager::HideCompleteBanner() {
    HideBanner();
}
void AdsManager::HideExitBanner() {
    HideBanner();
}
void AdsManager::HideCurrentBanner() {
    HideBanner();
}

// ---- interstitials and rewarded videos ------------------------------------------------------

void AdsManager::ShowInterstitial(AdPlacement placeholder) {
    // Logged before the SDK is looked up, so the line shows that an interstitial was asked for,
    // not that one appeared.
    Debug::Log("ShowInterstitial (" + sdk::PlacementName(placeholder) + ")");
    if (AdMediation* sdk = AdMediation::Instance()) sdk->ShowInterstitial(placeholder);
}

void AdsManager::CacheInterstitial() {
    if (AdMediation* sdk = AdMediation::Instance()) sdk->LoadInterstitial();
}

void AdsManager::LoadRewardedVideo() {
    Debug::Log("AdsManager: LoadRewardedVideo");
    AdMediation* sdk = AdMediation::Instance();
    // Skips the request when a video is already available, so this can be called repeatedly
    // without loading over it.
    if (sdk && !sdk->IsRewardedVideoAvailable(AdPlacement::Rewarded)) sdk->LoadRewardedVideo();
}

bool AdsManager::isRewardedAvailAble() {
    AdMediation* sdk = AdMediation::Instance();
    // Answers false when there is no SDK, so callers need no separate test for that.
    return sdk && sdk->IsRewardedVideoAvailable(AdPlacement::Rewarded);
}

void AdsManager::ShowRewardedVideo() {
    // Availability is not tested here; callers can ask isRewardedAvailAble first. A failure
    // reported by the SDK arrives in OnRewardedVideoAdFailToShow.
    if (AdMediation* sdk = AdMediation::Instance()) sdk->ShowRewardedVideo(AdPlacement::Rewarded);
}

// ---- links --------------------------------------------------------------------------------

void AdsManager::OpenMoreAppsLink() {
    engine::Application::OpenURL(GameConstants::MORE_APPS_URL);
}
void AdsManager::OpenRateUsLink() {
    engine::Application::OpenURL(GameConstants::RATE_US_LINK);
}
void AdsManager::OpenPrivacyLink() {
    engine::Application::OpenURL(GameConstants::POLICY_LINK);
}

// ---- analytics ----------------------------------------------------------------------------
// These go straight to the design-event SDK, not through DesignEventWrapper: no name
// conversion, no "GA::" line, no app-event copy.

void AdsManager::LogScreenEvent(std::string screenName) {
    // A screen named "Garage" is sent as "ScreenOpen:Garage".
    sdk::DesignEvents::AddDesignEvent("ScreenOpen:" + screenName);
}

// Reports the start twice, as a text event such as "Level_3_started" and as a progression event
// for "Level_3". The progression name has to be the same in the start, fail and complete calls for
// the SDK to tie them to one level.
void AdsManager::LevelStartEvent(int levelNo) {
    AppEvent(LevelName(levelNo) + "_started");
    sdk::DesignEvents::AddProgressionEvent(sdk::ProgressionStatus::Start, LevelName(levelNo));
}

void AdsManager::LevelFailEvent(int levelNo) {
    AppEvent(LevelName(levelNo) + "_faileded");
    sdk::DesignEvents::AddProgressionEvent(sdk::ProgressionStatus::Fail, LevelName(levelNo));
}

void AdsManager::LevelSuccessEvent(int levelNo) {
    AppEvent(LevelName(levelNo) + "_completed");
    sdk::DesignEvents::AddProgressionEvent(sdk::ProgressionStatus::Complete, LevelName(levelNo));
}

// Another name for LevelSuccessEvent. Calling both for one finished level would report the
// completion twice.
void AdsManager::LevelEvent(int levelNo) {
    LevelSuccessEvent(levelNo);
}

// Unlike LevelStartEvent, this sends a single design event carrying the loadout, with no
// progression or app event.
void AdsManager::LevelStart(int levelNo, int car, int jet, int gun) {
    sdk::DesignEvents::AddDesignEvent("LevelStart:" + Loadout(levelNo, car, jet, gun));
}

void AdsManager::failStatus(int levelNo, int car, int jet, int gun) {
    sdk::DesignEvents::AddDesignEvent("LevelFail:" + Loadout(levelNo, car, jet, gun));
}

// ---- SDK events ---------------------------------------------------------------------------

void AdsManager::OnAdsInitializationSuccess() {
    Debug::Log("AdsManager: ad SDK initialised");
    // Prepares the view and requests both kinds of full-screen ad as soon as the SDK is ready, so
    // that they have time to load before a screen asks for one.
    CreateBannerView();
    if (AdMediation* sdk = AdMediation::Instance()) {
        sdk->LoadInterstitial();
        sdk->LoadRewardedVideo();
    }
}

void AdsManager::OnInterstitialAdClosed() {
    Debug::Log("AdsManager: interstitial closed");
    // The ad just closed has been used up, so the next one is requested right away rather than
    // when it is needed.
    if (AdMediation* sdk = AdMediation::Instance()) sdk->LoadInterstitial();
}

// The parameter is unnamed because the placement makes no difference here: one interstitial is
// loaded whichever screen asked. The new request goes out at once, with no delay and no limit on
// repeats.
void AdsManager::OnInterstitialAdFailedToShow(AdPlacement) {
    Debug::Log("AdsManager: interstitial failed to show");
    if (AdMediation* sdk = AdMediation::Instance()) sdk->LoadInterstitial();
}

// Straight to the SDK, without the availability test of LoadRewardedVideo.
void AdsManager::OnRewardedVideoAdClosed() {
    Debug::Log("AdsManager: rewarded video closed");
    if (AdMediation* sdk = AdMediation::Instance()) sdk->LoadRewardedVideo();
}

// Handled like a closed video. Neither rewarded handler grants anything to the player; they only
// log and load the next video.
void AdsManager::OnRewardedVideoAdFailToShow() {
    Debug::Log("AdsManager: rewarded video failed to show");
    if (AdMediation* sdk = AdMediation::Instance()) sdk->LoadRewardedVideo();
}
