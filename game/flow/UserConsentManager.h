// The consent screen of the first scene: on the very first launch it asks for consent to
// personalised ads, stores the answer, starts the analytics and ad SDKs with it and, after a
// fixed wait in game time (5 s, then 10 s), loads the next scene of the build (the main menu).
// Later launches skip the question and use the stored answer. In any other scene the same
// component only hides the start-up backdrop and shows a privacy button; an answer given there
// re-initialises the ad SDK at once and loads nothing.
#pragma once

#include <string>

#include "engine/core/World.h"

class UserConsentManager : public engine::Behaviour {
    REFLECT_TYPE(UserConsentManager)
  public:
    engine::Handle<engine::GameObject> TermsPanel;
    engine::Handle<engine::GameObject> PrivacyButton;
    engine::Handle<engine::GameObject> Background;
    engine::Handle<engine::GameObject> Loading;
    // Registered with the ad SDK as a test device; the settings' value when left empty.
    std::string testDeviceId;
    bool userConsent = false;

    void Start() override;

    void OnClickYes();
    void OnClickNo();
    void InitializeAds();
    void InitializeAnalytics();
    void LoadNextScene();

  private:
    void Answer(bool yes);
    static bool InFirstScene();
};
