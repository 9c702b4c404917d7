// The game's one gateway to the ad mediation SDK: banners at fixed placements, interstitials at
// the caller's placement, the rewarded video with its availability check, re-requests after an
// ad closes or fails, the three outside links and the level analytics events. It survives scene
// loads; a manager that arrives later with another scene removes itself.
#pragma once

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "sdk/ads/AdMediation.h"

class AdsManager : public engine::Behaviour {
    REFLECT_TYPE(AdsManager)
  public:
    static inline engine::Handle<AdsManager> Instance;

    // Created on first need and kept; handed to the SDK for every banner show and hide.
    std::shared_ptr<sdk::BannerView> adsBannerView;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void ShowDefaultBanner();
    void ShowTopBanner();
    void ShowCompleteBanner();
    void ShowFailBanner();
    void ShowPauseBanner();
    void ShowExitBanner();
    void HideDefaultBanner();
    void HidePauseBanner();
    void HideFailBanner();
    void HideCompleteBanner();
    void HideExitBanner();
    void HideCurrentBanner();
    void CreateBannerView();

    void ShowInterstitial(sdk::AdPlacement placeholder);
    void CacheInterstitial();
    void LoadRewardedVideo();
    bool isRewardedAvailAble();
    void ShowRewardedVideo();

    void OpenMoreAppsLink();
    void OpenRateUsLink();
    void OpenPrivacyLink();

    void LogScreenEvent(std::string screenName);
    void LevelStartEvent(int levelNo);
    void LevelFailEvent(int levelNo);
    void LevelSuccessEvent(int levelNo);
    void LevelEvent(int levelNo);
    void LevelStart(int levelNo, int car, int jet, int gun);
    void failStatus(int levelNo, int car, int jet, int gun);

    // SDK event handlers.
    void OnAdsInitializationSuccess();
    void OnInterstitialAdClosed();
    void OnInterstitialAdFailedToShow(sdk::AdPlacement placement);
    void OnRewardedVideoAdClosed();
    void OnRewardedVideoAdFailToShow();

  private:
    // Adds (on) or removes the handlers of the ad SDK's events.
    void FollowSdk(bool on);
    void ShowBannerAt(sdk::AdPlacement placement);
    void HideBanner();
    // A later copy that removed itself at creation: it takes no part in anything.
    bool duplicate_ = false;
};
