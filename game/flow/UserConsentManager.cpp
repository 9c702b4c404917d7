/*
 * Start takes one of three paths: outside build index 0 it swaps the backdrop for the privacy
 * button, with an answer on record it starts the ads and a timed chain, and otherwise it opens the
 * terms panel and waits for a click. Both buttons meet in Answer, which joins the same chain when
 * in the first scene. The chain runs through Invoke by name: InitializeAnalytics first, which in
 * turn schedules LoadNextScene.
 */
#include "game/flow/UserConsentManager.h"

#include "engine/core/Reflection.h"
#include "engine/platform/Debug.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Prefs.h"
#include "game/state/PrefKeys.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/analytics/DesignEvents.h"
#include "sdk/settings/Settings.h"

using engine::Debug;
using engine::Prefs;

namespace {
constexpr float kAnalyticsDelay = 5.f;
constexpr float kNextSceneDelay = 10.f;

void SetActive(const engine::Handle<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
void LogConsent(bool consent) {
    Debug::Log("User consent: {}", consent ? "true" : "false");
}
}  // namespace

// With no active scene this is false, so Start then behaves as in a later scene.
bool UserConsentManager::InFirstScene() {
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    return active && active->buildIndex() == 0;
}

void UserConsentManager::Start() {
    sdk::DesignEvents::Initialize();
    if (!InFirstScene()) {
        SetActive(Background, false);
        SetActive(PrivacyButton, true);
        return;
    }
    // The consent value alone could not tell a refusal from a question never asked, since a
    // refusal is stored as 0; this second key marks that an answer exists.
    if (Prefs::GetInt(PrefKeys::TermsShown) != 0) {
        userConsent = Prefs::GetInt(PrefKeys::userConsent) != 0;
        LogConsent(userConsent);
        if (auto* sdk = sdk::AdMediation::Instance()) {
            // The component's own id wins over the settings' one, and it is set before
            // InitializeAds calls Init.
            const std::string& device =
                testDeviceId.empty() ? sdk::Settings::Get().ads.testDeviceId : testDeviceId;
            sdk->SetTestDevice(device);
        }
        InitializeAds();
        SetActive(Loading, true);
        Invoke("InitializeAnalytics", kAnalyticsDelay);
        return;
    }
    SetActive(TermsPanel, true);
}

void UserConsentManager::InitializeAds() {
    Debug::Log("Initializing ads, consent {}", userConsent ? "given" : "refused");
    if (auto* sdk = sdk::AdMediation::Instance())
        sdk->Init(sdk::Settings::Get().ads.appSignature, false, userConsent,
                  sdk::StorePlatform::GooglePlay);
}

void UserConsentManager::OnClickYes() {
    Answer(true);
}
void UserConsentManager::OnClickNo() {
    Answer(false);
}

void UserConsentManager::Answer(bool yes) {
    Prefs::SetInt(PrefKeys::userConsent, yes ? 1 : 0);
    Prefs::SetInt(PrefKeys::TermsShown, 1);
    // The question is asked once per installation: the answer must outlive a crash.
    Prefs::Save();
    // Must precede InitializeAds, which passes this field on to Init.
    userConsent = yes;
    LogConsent(userConsent);
    InitializeAds();
    SetActive(TermsPanel, false);
    if (!InFirstScene()) return;
    Invoke("InitializeAnalytics", kAnalyticsDelay);
    SetActive(Loading, true);
}

void UserConsentManager::InitializeAnalytics() {
    // Adds the second wait to the first: 5 s + 10 s puts the scene change 15 s after the answer or
    // the start.
    Invoke("LoadNextScene", kNextSceneDelay);
}

void UserConsentManager::LoadNextScene() {
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    // A missing active scene counts as index 0, so scene 1 is loaded then too.
    int next = (active ? active->buildIndex() : 0) + 1;
    engine::SceneManager::LoadScene(next);
}

REGISTER_TYPE(UserConsentManager) {
    t.Base<engine::Behaviour>();
    t.Field("TermsPanel", &UserConsentManager::TermsPanel);
    t.Field("PrivacyButton", &UserConsentManager::PrivacyButton);
    t.Field("Background", &UserConsentManager::Background);
    t.Field("Loading", &UserConsentManager::Loading);
    t.Field("testDeviceId", &UserConsentManager::testDeviceId);
    t.Field("userConsent", &UserConsentManager::userConsent);
    t.Op("OnClickYes", &UserConsentManager::OnClickYes);
    t.Op("OnClickNo", &UserConsentManager::OnClickNo);
    t.Op("InitializeAds", &UserConsentManager::InitializeAds);
    t.Op("InitializeAnalytics", &UserConsentManager::InitializeAnalytics);
    t.Op("LoadNextScene", &UserConsentManager::LoadNextScene);
}
