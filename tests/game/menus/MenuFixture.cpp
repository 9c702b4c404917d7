/*
 * Puts the state shared by the whole process into a known condition before each menu test, then
 * lets the test drive real scenes frame by frame. Settings, the profile and the singletons live
 * outside the test's World, so SetUp must reset them before Open loads a scene. Open and Run
 * advance the world; At finds objects by path, and Active builds on it.
 */
#include "tests/game/menus/MenuFixture.h"

#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Input.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/Content.h"
#include "engine/scene/Prefabs.h"
#include "engine/store/Prefs.h"
#include "engine/store/Store.h"
#include "game/audio/SoundManager.h"
#include "game/flow/GameQuitTracker.h"
#include "game/menus/LocalAchievements.h"
#include "game/services/AdsManager.h"
#include "game/services/AppEventWrapper.h"
#include "game/state/GameConstants.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/analytics/AnalyticsLog.h"
#include "sdk/settings/Settings.h"

namespace menutest {
namespace {
constexpr float kFrame = 1.f / 60.f;
}

void MenuFixture::SetUp() {
    engine::Debug::Clear();
    engine::Debug::SetEcho(false);
    engine::Application::Reset();
    engine::Input::Reset();
    engine::Content::SetRoot(DIRTBIKE_CONTENT_DIR);
    engine::BuildList::Load(DIRTBIKE_CONTENT_DIR);
    engine::Prefs::Use(engine::Store::OpenInMemory());
    sdk::AnalyticsLog::Reset();
    sdk::AnalyticsLog::SetFileEnabled(false);
    sdk::AdControl::Reset();
    sdk::GameSettings s;
    s.ads.appSignature = "0123456789abcdef0123456789abcdef";
    s.ads.testDeviceId = "bench-phone-3";
    s.ads.loadSeconds = 0.f;
    s.ads.interstitialSeconds = 0.5f;
    s.ads.rewardedVideoSeconds = 0.5f;
    sdk::Settings::Set(s);
    // These statics outlast the world of the previous test; a leftover would make a new scene's
    // object take itself for a later copy.
    AdsManager::Instance = nullptr;
    AppEventWrapper::Instance = nullptr;
    SoundManager::instance = nullptr;
    LocalAchievements::instance = nullptr;
    GameQuitTracker::gameQuitTracker = nullptr;
    GameConstants::ActiveRegion = -1;
    GameConstants::levelToReport = 0;
}

// The world is a member, so it is destroyed after this has run and its objects still exist here.
void MenuFixture::TearDown() {
    engine::Prefabs::ClearCache();
    sdk::Settings::Reset();
    sdk::AdControl::Reset();
    sdk::AnalyticsLog::Reset();
    engine::Application::Reset();
    engine::Input::Reset();
}

void MenuFixture::Open(const std::string& scene) {
    engine::SceneManager::LoadScene(scene);
    engine::SceneManager::ProcessPendingLoads();
    world.Frame(kFrame);
}

void MenuFixture::Run(float seconds) {
    // The added half rounds to the nearest frame: 4.6 seconds give 276, where plain truncation
    // could lose one to float error.
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) world.Frame(kFrame);
}

// Inactive objects too: a lock that is hidden is still there.
engine::GameObject* MenuFixture::At(const std::string& path) const {
    size_t slash = path.find('/');
    std::string root = path.substr(0, slash);
    for (const auto& go : world.objects()) {
        if (go->isDestroyed() || go->transform()->parent() || go->name != root) continue;
        if (go->scene() && go->scene()->isHidden()) continue;
        if (slash == std::string::npos) return go.get();
        // When this root lacks the rest of the path, the search goes on, as several roots may
        // share a name.
        if (engine::Transform* t = go->transform()->Find(path.substr(slash + 1)))
            return t->gameObject();
    }
    return nullptr;
}

bool MenuFixture::Active(const std::string& path) const {
    engine::GameObject* go = At(path);
    return go && go->activeInHierarchy();
}

std::vector<std::string> MenuFixture::DesignEvents() const {
    std::vector<std::string> out;
    for (const auto& e : sdk::AnalyticsLog::Events())
        if (e.kind == "design") out.push_back(e.name);
    return out;
}

std::string MenuFixture::ActiveScene() const {
    engine::Scene* s = engine::SceneManager::GetActiveScene();
    return s ? s->name() : std::string();
}

}  // namespace menutest
