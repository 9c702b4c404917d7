// A second listener to the ad SDK that asks for the next ad whenever one closes or fails to
// show, through the ad manager.
#pragma once

#include "game/state/Singleton.h"
#include "sdk/ads/AdMediation.h"

class CacheInterstitialModule : public Singleton<CacheInterstitialModule> {
    REFLECT_TYPE(CacheInterstitialModule)
  public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnInterstitialAdShown(sdk::AdPlacement placement);
    void OnInterstitialAdClosed();
    void OnRewardedVideoAdFailToShow();
    void OnRewardedVideoAdClosed();

  private:
    // Adds (on) or removes the handlers of the ad SDK's events.
    void FollowSdk(bool on);
};
