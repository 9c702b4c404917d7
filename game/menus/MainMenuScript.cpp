/*
 * Fills the main menu when it starts and then answers its buttons. Start sets the music, copies
 * the stored gold and cash into the labels and asks for the first ads; the labels are not
 * refreshed afterwards. The ad SDK's success event, subscribed to while the component is enabled,
 * requests ads again once the SDK is ready. The button handlers hand over to the scene manager,
 * the store links or the achievements object.
 */
#include "game/menus/MainMenuScript.h"

#include "engine/core/Reflection.h"
#include "engine/platform/Debug.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Prefs.h"
#include "game/audio/SoundManager.h"
#include "game/menus/LocalAchievements.h"
#include "game/services/AdsManager.h"
#include "game/services/AndroidStoreManager.h"
#include "game/services/DesignEventWrapper.h"
#include "game/state/PrefKeys.h"
#include "sdk/ads/AdMediation.h"

using engine::Prefs;

void MainMenuScript::OnEnable() {
    // The flag is set only when the SDK existed, so OnDisable removes a handler only if one was
    // added.
    if (auto* sdk = sdk::AdMediation::Instance()) {
        sdk->initializationSucceeded.Add(this, &MainMenuScript::OnAdsInitializationSuccess);
        subscribed_ = true;
    }
}

void MainMenuScript::OnDisable() {
    if (!subscribed_) return;
    subscribed_ = false;
    // Looked up again and not kept from OnEnable, since the SDK may be gone by now; the flag is
    // already cleared either way.
    if (auto* sdk = sdk::AdMediation::Instance())
        sdk->initializationSucceeded.Remove(this, &MainMenuScript::OnAdsInitializationSuccess);
}

// Start also asks for an interstitial, possibly before the SDK is ready. This asks again and adds
// the rewarded video, which Start does not request.
void MainMenuScript::OnAdsInitializationSuccess() {
    engine::Debug::Log("Main menu: ads initialised, caching an interstitial and a video");
    if (AdsManager* ads = AdsManager::Instance.get()) {
        ads->CacheInterstitial();
        ads->LoadRewardedVideo();
    }
}

void MainMenuScript::Start() {
    SoundManager* sound = SoundManager::instance.get();
    // Without the manager or its sound table, the music stays as it is.
    if (sound && sound->SFX_spounds)
        sound->ChangeBackgroundSound(sound->SFX_spounds->DefaultMainMenuSound);
    if (Gold) Gold->text = std::to_string(Prefs::GetInt(PrefKeys::PlayerTotalGold));
    if (Cash) Cash->text = std::to_string(Prefs::GetInt(PrefKeys::PlayerTotalCash));
    if (AdsManager* ads = AdsManager::Instance.get()) {
        ads->CacheInterstitial();
        ads->ShowTopBanner();
    }
    DesignEventWrapper::LogDesignEvent("UI:MainMenu:Opened");
}

void MainMenuScript::onclickPlayButton() {
    DesignEventWrapper::LogDesignEvent("MainMenu:PlayClk");
    // The scene load follows at once and does not wait for a result from the ad.
    if (AdsManager* ads = AdsManager::Instance.get())
        ads->ShowInterstitial(sdk::AdPlacement::SelectionScene);
    engine::SceneManager::LoadScene("Garage");
}

void MainMenuScript::onclickGrageButton() {
    DesignEventWrapper::LogDesignEvent("MainMenu:GarageClk");
    engine::SceneManager::LoadScene("Garage");
}

void MainMenuScript::onClickMoreGames() {
    AndroidStoreManager::GetInstance()->OpenMoreAppsLink();
    DesignEventWrapper::LogDesignEvent("MainMenu:MoreGamesClk");
}

void MainMenuScript::onClickPrivaceyPolicey() {
    AndroidStoreManager::GetInstance()->OpenPrivacyLink();
    DesignEventWrapper::LogDesignEvent("MainMenu:PrivacyClk");
}

void MainMenuScript::onClickRateUs() {
    // Both flags are written before the link opens, so the tap itself counts as the answer,
    // whatever the player does in the store.
    Prefs::SetInt(PrefKeys::RatingDoneByUser, 1);
    Prefs::SetInt(PrefKeys::isRateUsDone, 1);
    // The player said yes once; the in-race offer must not come back after a crash.
    Prefs::Save();
    DesignEventWrapper::LogDesignEvent("MainMenu:RateUsClk");
    AndroidStoreManager::GetInstance()->OpenRateUsLink();
}

void MainMenuScript::onClickAchievements() {
    if (LocalAchievements* a = LocalAchievements::instance.get()) a->OnAchievementButtonClicked();
}

REGISTER_TYPE(MainMenuScript) {
    t.Base<engine::Behaviour>();
    t.Field("Gold", &MainMenuScript::Gold);
    t.Field("Cash", &MainMenuScript::Cash);
    t.Op("onclickPlayButton", &MainMenuScript::onclickPlayButton);
    t.Op("onclickGrageButton", &MainMenuScript::onclickGrageButton);
    t.Op("onClickMoreGames", &MainMenuScript::onClickMoreGames);
    t.Op("onClickPrivaceyPolicey", &MainMenuScript::onClickPrivaceyPolicey);
    t.Op("onClickRateUs", &MainMenuScript::onClickRateUs);
    t.Op("onClickAchievements", &MainMenuScript::onClickAchievements);
    t.Op("OnAdsInitializationSuccess", &MainMenuScript::OnAdsInitializationSuccess);
}
