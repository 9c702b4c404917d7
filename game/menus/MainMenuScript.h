// The main menu "MainMenu": shows the balances, starts the ads, leads to the garage and offers
// the more-games, privacy and rate-us links and the achievements list.
#pragma once

#include "engine/core/World.h"
#include "engine/ui/Text.h"

class MainMenuScript : public engine::Behaviour {
    REFLECT_TYPE(MainMenuScript)
  public:
    engine::Handle<engine::Text> Gold;
    engine::Handle<engine::Text> Cash;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void onclickPlayButton();
    void onclickGrageButton();
    void onClickMoreGames();
    void onClickPrivaceyPolicey();
    void onClickRateUs();
    // Opens the achievements list of the live achievements object, which outlives this scene.
    void onClickAchievements();
    void OnAdsInitializationSuccess();

  private:
    bool subscribed_ = false;
};
