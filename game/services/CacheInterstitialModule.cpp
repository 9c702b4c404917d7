#include "game/services/CacheInterstitialModule.h"

#include "engine/core/Reflection.h"
#include "engine/platform/Debug.h"
#include "game/services/AdsManager.h"

using engine::Debug;
using sdk::AdMediation;

REGISTER_TYPE(CacheInterstitialModule) {
    t.Base<engine::Behaviour>();
    t.Op("OnInterstitialAdShown", &CacheInterstitialModule::OnInterstitialAdShown);
    t.Op("OnInterstitialAdClosed", &CacheInterstitialModule::OnInterstitialAdClosed);
    t.Op("OnRewardedVideoAdFailToShow", &CacheInterstitialModule::OnRewardedVideoAdFailToShow);
    t.Op("OnRewardedVideoAdClosed", &CacheInterstitialModule::OnRewardedVideoAdClosed);
}

void CacheInterstitialModule::Awake() {
    RegisterSingleton();
}

void CacheInterstitialModule::OnEnable() {
    AdMediation* sdk = AdMediation::Instance();
    if (!sdk) return;
    sdk->interstitialFailedToShow.Add(this, &CacheInterstitialModule::OnInterstitialAdShown);
    sdk->interstitialClosed.Add(this, &CacheInterstitialModule::OnInterstitialAdClosed);
    sdk->rewardedVideoFailedToShow.Add(this, &CacheInterstitialModule::OnRewardedVideoAdFailToShow);
    sdk->rewardedVideoClosed.Add(this, &CacheInterstitialModule::OnRewardedVideoAdClosed);
}

void CacheInterstitialModule::OnDisable() {
    AdMediation* sdk = AdMediation::Instance();
    if (!sdk) return;
    sdk->interstitialFailedToShow.Remove(this, &CacheInterstitialModule::OnInterstitialAdShown);
    sdk->interstitialClosed.Remove(this, &CacheInterstitialModule::OnInterstitialAdClosed);
    sdk->rewardedVideoFailedToShow.Remove(this,
                                          &CacheInterstitialModule::OnRewardedVideoAdFailToShow);
    sdk->rewardedVideoClosed.Remove(this, &CacheInterstitialModule::OnRewardedVideoAdClosed);
}

// Raised for an interstitial that failed to show; the placement does not matter here.
void CacheInterstitialModule::OnInterstitialAdShown(sdk::AdPlacement) {
    Debug::Log("CacheInterstitialModule: interstitial failed to show, caching the next");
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
