// Start-up: the consent manager outside the first scene, and the quit tracker across scene loads.
#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "game/flow/GameQuitTracker.h"
#include "game/flow/UserConsentManager.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/analytics/AnalyticsLog.h"
#include "tests/game/menus/MenuFixture.h"

namespace {

using engine::Prefs;

class StartUp : public menutest::MenuFixture {};

// In a later scene the manager only swaps the backdrop for the privacy button; an answer there
// re-initialises the ad SDK with it at once and loads nothing.
TEST_F(StartUp, ConsentInALaterSceneReinitialisesAndStays) {
    Open("MainMenu");
    auto* later = engine::GameObject::Create("Consent")->AddComponent<UserConsentManager>();
    auto* backdrop = engine::GameObject::Create("Backdrop");
    auto* privacy = engine::GameObject::Create("Privacy");
    auto* panel = engine::GameObject::Create("Panel");
    auto* loading = engine::GameObject::Create("Loading");
    privacy->SetActive(false);
    loading->SetActive(false);
    later->Background = backdrop;
    later->PrivacyButton = privacy;
    later->TermsPanel = panel;
    later->Loading = loading;
    Run(0.1f);
    EXPECT_FALSE(backdrop->activeSelf());
    EXPECT_TRUE(privacy->activeSelf());
    sdk::AdMediation& ads = *sdk::AdMediation::Instance();
    int inits = ads.counters().inits;
    later->OnClickYes();
    EXPECT_EQ(ads.counters().inits, inits + 1);
    EXPECT_TRUE(ads.consent());
    EXPECT_EQ(Prefs::GetInt("userConsent"), 1);
    EXPECT_EQ(Prefs::GetInt("TermsShown"), 1);
    later->OnClickNo();
    EXPECT_FALSE(ads.consent());
    EXPECT_EQ(Prefs::GetInt("userConsent"), 0);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(loading->activeSelf());
    Run(16.f);
    EXPECT_EQ(ActiveScene(), "MainMenu");
}

TEST_F(StartUp, TheStoredAnswerRegistersTheTestDeviceAndAnyNonZeroIsConsent) {
    Prefs::SetInt("TermsShown", 1);
    Prefs::SetInt("userConsent", 7);
    Open("Consent");
    sdk::AdMediation& ads = *sdk::AdMediation::Instance();
    EXPECT_TRUE(ads.consent());
    ASSERT_EQ(ads.testDevices(), std::vector<std::string>{"bench-phone-3"});
    EXPECT_EQ(ads.appSignature(), "0123456789abcdef0123456789abcdef");
    EXPECT_FALSE(Active("Canvas/TermsPanel"));
}

// However often a scene with a tracker loads, one tracker lives and a quit sends one event.
TEST_F(StartUp, OneQuitEventWhateverTheScenesLoaded) {
    for (const char* scene : {"MainMenu", "UILevelSelection", "MainMenu", "UIMainMenu"})
        Open(scene);
    EXPECT_EQ(engine::FindObjectsOfType<GameQuitTracker>().size(), 1u);
    sdk::AnalyticsLog::Reset();
    world.NotifyQuit();
    EXPECT_EQ(sdk::AnalyticsLog::Count("design", "Game:Quit"), 1u);
}

}  // namespace
