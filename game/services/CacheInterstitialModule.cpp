/*
 * Keeps ads in supply by listening to the ad SDK while the component is enabled. An interstitial
 * that closes or fails to show leads to CacheInterstitial(), a rewarded video that does so to
 * LoadRewardedVideo(). The requests go through AdsManager's instance, looked up at each event; no
 * ad state is kept here.
 */
#include "game/services/CacheInterstitialModule.h"

#include "engine/core/Reflection.h"
#include "engine/platform/Debug.h"
#include "game/services/AdsManager.h"

using engine::Debug;
using sdk::AdMediation;

REGISTER_TYPE(CacheInterstitialModule) {
    t.Base<engine::Behaviour>();
    t.Static("m_Instance", &CacheInterstitialModule::m_Instance);
    t.Op("OnInterstitialAdShown", &CacheInterstitialModule::OnInterstitialAdShown);
    t.Op("OnInterstitialAdClosed", &CacheInterstitialModule::OnInterstitialAdClosed);
    t.Op("OnRewardedVideoAdFailToShow", &CacheInterstitialModule::OnRewardedVideoAdFailToShow);
    t.Op("OnRewardedVideoAdClosed", &CacheInterstitialModule::OnRewardedVideoAdClosed);
}

void CacheInterstitialModule::Awake() {
    RegisterSingleton();
}

void CacheInterstitialModule::OnEnable() {
    FollowSdk(true);
}

void CacheInterstitialModule::OnDisable() {
    // Undoes what OnEnable added, so a disabled module requests no ads.
    FollowSdk(false);
}

void CacheInterstitialModule::FollowSdk(bool on) {
    AdMediation* sdk = AdMediation::Instance();
    // Without an SDK instance nothing is hooked up, and nothing here tries again until the next
    // enable.
    if (!sdk) return;
    using M = CacheInterstitialModule;
    // The same four pairs serve both directions, so an event added here is also removed when `on`
    // is false.
    Follow(sdk->interstitialFailedToShow, on, this, &M::OnInterstitialAdShown);
    Follow(sdk->interstitialClosed, on, this, &M::OnInterstitialAdClosed);
    Follow(sdk->rewardedVideoFailedToShow, on, this, &M::OnRewardedVideoAdFailToShow);
    Follow(sdk->rewardedVideoClosed, on, this, &M::OnRewardedVideoAdClosed);
}

// Raised for an interstitial that failed to show; the placement does not matter here.
void CacheInterstitialModule::OnInterstitialAdShown(sdk::AdPlacement) {
    Debug::Log("CacheInterstitialModule: interstitial failed to show, caching the next");
    // With no ad manager present the request is dropped, not queued; the next close or failure
    // event asks again.
    if (AdsManager* ads = AdsManager::Instance.get()) ads->CacheInterstitial();
}

void CacheInterstitialModule::OnInterstitialAdClosed() {
    Debug::Log("CacheInterstitialModule: interstitial closed, caching the next");
    if (AdsManager* ads = AdsManager::Instance.get()) ads->CacheInterstitial();
}

void CacheInterstitialModule::OnRewardedVideoAdFailToShow() {
    Debug::Log("CacheInterstitialModule: rewarded video failed to show, loading the next");
    if (AdsManager* ads = AdsManager::Instance.get()) ads->LoadRewardedVideo();
}

void CacheInterstitialModule::OnRewardedVideoAdClosed() {
    Debug::Log("CacheInterstitialModule: rewarded video closed, loading the next");
    if (AdsManager* ads = AdsManager::Instance.get()) ads->LoadRewardedVideo();
}
