/*
 * Runs the analytics wrappers, the ad manager, its caching module and the store links against the
 * sdk library, and judges them by what that library recorded: events, request counters, handler
 * counts and opened addresses. A test spawns the components it needs, calls them or raises an SDK
 * event, then reads the records. Answers to a request arrive with later frames, so a frame or a
 * longer run stands between asking and checking, while a handler's own request can be counted at
 * once. Nearly all of this state is static, so the fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Paths.h"
#include "game/services/AdsManager.h"
#include "game/services/AndroidStoreManager.h"
#include "game/services/AppEventWrapper.h"
#include "game/services/CacheInterstitialModule.h"
#include "game/services/DesignEventWrapper.h"
#include "game/state/GameConstants.h"
#include "sdk/analytics/AnalyticsLog.h"
#include "sdk/analytics/AppEvents.h"
#include "sdk/settings/Settings.h"
#include "tests/support/ScratchDir.h"

namespace {

using sdk::AdControl;
using sdk::AdMediation;
using sdk::AnalyticsLog;
// Every frame in these tests has this length, so Run(1.2f) comes to 72 frames.
constexpr float kFrame = 1.f / 60.f;

// Kind and name of each event, in order: "design Garage:PlayClk".
std::vector<std::string> Events() {
    std::vector<std::string> out;
    for (const auto& e : AnalyticsLog::Events()) out.push_back(e.kind + " " + e.name);
    return out;
}
// Returns whole entries, not just the matching part, so a test can compare the complete line and
// also see that it was written only once.
std::vector<std::string> LogLines(std::string_view containing) {
    std::vector<std::string> out;
    for (const auto& e : engine::Debug::Entries())
        if (e.text.find(containing) != std::string::npos) out.push_back(e.text);
    return out;
}

// Holds a world with one scene, and a scratch directory for what the services write to disk.
class Services : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Debug::Clear();
        engine::Debug::SetEcho(false);
        engine::Application::Reset();
        // The event log is written under the data directory, and the first test reads it back from
        // there. A scratch directory keeps the runs apart from a real profile.
        engine::Paths::SetDataDir(dir.Path());
        AnalyticsLog::Reset();
        AnalyticsLog::SetFile({});
        sdk::AppEvents::Reset();
        AdControl::Reset();  // a fresh SDK instance
        sdk::GameSettings s;
        // With no loading time a request is answered by the next frame. Interstitials and videos
        // last one second, which the 1.2 s runs below are long enough to cover.
        s.ads.loadSeconds = 0.f;
        s.ads.interstitialSeconds = 1.f;
        s.ads.rewardedVideoSeconds = 1.f;
        // The link test expects these exact strings, so a change here has to be made there too.
        s.links.moreGames = "https://more.test/games";
        s.links.storePage = "https://store.test/details?id=";
        s.links.packageId = "com.test.bike";
        s.links.language = "en";
        s.links.privacy = "https://more.test/privacy";
        sdk::Settings::Set(s);
        // A component that finds an instance already set counts as a later copy and is removed, so
        // the pointers left by an earlier test must go before anything is spawned.
        AdsManager::Instance = nullptr;
        AppEventWrapper::Instance = nullptr;
        CacheInterstitialModule::m_Instance = nullptr;
        scene = world.CreateScene("Menu", 1);
    }
    // Puts the library, the data directory and the application back to their defaults. The
    // instance pointers are not touched here; the next SetUp clears them.
    void TearDown() override {
        AnalyticsLog::Reset();
        AnalyticsLog::SetFile({});
        sdk::AppEvents::Reset();
        sdk::Settings::Reset();
        AdControl::Reset();
        engine::Paths::SetDataDir({});
        engine::Application::Reset();
    }
    // Each component gets a GameObject of its own, so destroying one service through its
    // gameObject() leaves the others alone.
    template <class T>
    T* Spawn(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<T>();
    }
    // Adding a half rounds to the nearest whole frame, since the division can land just under the
    // number meant and the cast cuts off the rest.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) world.Frame(kFrame);
    }
    // Looks the instance up on every call, because AdControl::Reset replaces it and a kept
    // reference would go stale. It needs an instance to exist, so the test that destroys the
    // instance doesn't use it.
    AdMediation& Sdk() { return *AdMediation::Instance(); }

    // Declared before the world and therefore destroyed after it, so the directory is still there
    // while the world's objects go.
    ScratchDir dir;
    engine::World world;
    engine::Scene* scene = nullptr;
};

// ---- analytics ---------------------------------------------------------------------------------

TEST_F(Services, DesignEventsGoOutTwiceUnderTheConvertedName) {
    // The conversion turns colons into underscores and drops blanks, so "Odd name : with blanks"
    // becomes "Oddname_withblanks". Underscores already in the name stay, which is why "Level_:4"
    // gives two in a row.
    struct Case {
        const char* name;
        const char* converted;
    };
    const Case cases[] = {
        {"Garage:Bike:UnlockClk:3", "Garage_Bike_UnlockClk_3"},
        {"Failed:HomeClk:Level_:4", "Failed_HomeClk_Level__4"},
        {"UI:MainMenu:Opened", "UI_MainMenu_Opened"},
        {"REGION1:GamePlay:LevelStarted_All", "REGION1_GamePlay_LevelStarted_All"},
        {"Odd name : with blanks", "Oddname_withblanks"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnalyticsLog::Reset();
        engine::Debug::Clear();
        DesignEventWrapper::LogDesignEvent(c.name);
        // The design event goes first under the name as given, then the app event under the
        // converted one. Comparing the whole list also rules out a third event.
        EXPECT_EQ(Events(), (std::vector<std::string>{std::string("design ") + c.name,
                                                      std::string("app ") + c.converted}));
        EXPECT_EQ(LogLines("GA::"),
                  (std::vector<std::string>{std::string("GA:: {") + c.converted + " }"}));
    }
    // Both copies are in the profile's event log, in order.
    AnalyticsLog::Close();
    // The log has been closed before it is read. Only the last two entries are compared, those of
    // the last case, so it doesn't matter what the earlier cases left in the file.
    auto back = AnalyticsLog::ReadFile(dir.Path() / "events.jsonl");
    ASSERT_GE(back.size(), 2u);
    EXPECT_EQ(back[back.size() - 2].kind + " " + back[back.size() - 2].name,
              "design Odd name : with blanks");
    EXPECT_EQ(back.back().kind + " " + back.back().name, "app Oddname_withblanks");
}

// Three forms, three outcomes. The one-name progression sends an app event as well, its converted
// name led by Prog_ and the status. The design event with a value still goes out twice. The
// progression with two names and a number is sent once only, its names joined by a colon.
TEST_F(Services, ProgressionAndValueFormsOfTheWrapper) {
    DesignEventWrapper::LogProgressionEvent(sdk::ProgressionStatus::Start, "Level 1:a");
    DesignEventWrapper::LogDesignEvent("Race:Speed", 3.5f);
    DesignEventWrapper::LogProgressionEvent(sdk::ProgressionStatus::Fail, "R:1", "L 2", 40);
    EXPECT_EQ(Events(), (std::vector<std::string>{"progression Level 1:a",
                                                  "app Prog_Start_Level1_a", "design Race:Speed",
                                                  "app Race_Speed", "progression R:1:L 2"}));
    // Of the three calls only the first writes a GA:: line; the value form sends its app event
    // without one.
    EXPECT_EQ(LogLines("GA::"), (std::vector<std::string>{"GA:: {Prog_Start_Level1_a }"}));
}

// The manager sends its events directly, so no GA:: line may appear. Design events go out once and
// unconverted, while the level events send an app event followed by a progression event.
TEST_F(Services, AdManagerEventsBypassTheWrapper) {
    auto* ads = Spawn<AdsManager>("AdsManager");
    struct Case {
        const char* what;
        std::function<void()> send;
        std::vector<std::string> events;
    };
    // The lambdas hold `ads` by reference and run later in the loop, so the manager has to live
    // through all of the cases. LevelSuccessEvent and LevelEvent are expected to send the same
    // pair.
    const Case cases[] = {
        {"failStatus",
         [&] { ads->failStatus(7, 2, 0, 1); },
         {"design LevelFail:Level_7:Car_2: Jet_0:Gun_1"}},
        {"LevelStart",
         [&] { ads->LevelStart(12, 0, 3, 0); },
         {"design LevelStart:Level_12:Car_0: Jet_3:Gun_0"}},
        {"LogScreenEvent", [&] { ads->LogScreenEvent("Garage"); }, {"design ScreenOpen:Garage"}},
        {"LevelStartEvent",
         [&] { ads->LevelStartEvent(7); },
         {"app Level_7_started", "progression Level_7"}},
        {"LevelFailEvent",
         [&] { ads->LevelFailEvent(7); },
         {"app Level_7_faileded", "progression Level_7"}},
        {"LevelSuccessEvent",
         [&] { ads->LevelSuccessEvent(7); },
         {"app Level_7_completed", "progression Level_7"}},
        {"LevelEvent",
         [&] { ads->LevelEvent(30); },
         {"app Level_30_completed", "progression Level_30"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnalyticsLog::Reset();
        engine::Debug::Clear();
        c.send();
        EXPECT_EQ(Events(), c.events);
        EXPECT_TRUE(LogLines("GA::").empty()) << "no wrapper line";
    }
    // The table compares kind and name only, and start, fail and success share the progression
    // name "Level_7". The status is carried in the parameters, so one event is checked as full
    // JSON.
    AnalyticsLog::Reset();
    ads->LevelFailEvent(7);
    ASSERT_EQ(AnalyticsLog::Events().size(), 2u);
    EXPECT_EQ(AnalyticsLog::Events()[1].ToJson(),
              R"({"frame":0,"kind":"progression","name":"Level_7","params":{"status":"Fail"}})");

    // With the app-event wrapper present, its log line names the event.
    Spawn<AppEventWrapper>("AppEventWrapper");
    // Cleared after the spawn, so that only lines from the call below are counted.
    engine::Debug::Clear();
    ads->LevelStartEvent(4);
    EXPECT_EQ(LogLines("Level_4_started"), (std::vector<std::string>{"Level_4_started"}));
}

// The result of the check is set first, then asked for, and it takes effect one frame later. Only
// an available dependency leads to the initialised flag and a single login event; the other result
// is logged by name and nothing is sent.
TEST_F(Services, AppEventSetUpWaitsForTheDependencyCheck) {
    struct Case {
        sdk::DependencyStatus found;
        bool initialised;
    };
    for (Case c : {Case{sdk::DependencyStatus::Available, true},
                   Case{sdk::DependencyStatus::UnavailableUpdateRequired, false}}) {
        SCOPED_TRACE(engine::EnumName(c.found));
        // The wrapper of the previous case was destroyed, but the static pointer is cleared as
        // well, so the new one starts as the first of its kind.
        AppEventWrapper::Instance = nullptr;
        AnalyticsLog::Reset();
        engine::Debug::Clear();
        sdk::AppEvents::SetDependencyResult(c.found);
        auto* w = Spawn<AppEventWrapper>("AppEventWrapper");
        w->OnInitializeAppEvents();
        EXPECT_FALSE(w->appEventsInitialized) << "the answer comes from the frame loop";
        world.Frame(kFrame);
        EXPECT_EQ(w->_dependencyStatus, c.found);
        EXPECT_EQ(w->appEventsInitialized, c.initialised);
        EXPECT_EQ(AnalyticsLog::Count("app", "login"), c.initialised ? 1u : 0u);
        EXPECT_EQ(engine::Debug::Contains("Logging a login event."), c.initialised);
        EXPECT_EQ(engine::Debug::Contains("UnavailableUpdateRequired"), !c.initialised);
        // The extra frame lets the destroyed wrapper go before the next case spawns another.
        engine::Destroy(w->gameObject());
        world.Frame(kFrame);
    }
}

// ---- ads ---------------------------------------------------------------------------------------

TEST_F(Services, TwoRewardedListenersBothSeeOneCompletion) {
    auto* ads = Spawn<AdsManager>("AdsManager");
    int revives = 0, controllerRewards = 0;
    Sdk().rewardedVideoCompleted.Add([&] { ++revives; });
    Sdk().rewardedVideoCompleted.Add([&] { ++controllerRewards; });
    // Makes a video available directly, so this test needs no load request and no waiting frame.
    AdControl::SetRewardedAvailability(sdk::Availability::Available);
    ASSERT_TRUE(ads->isRewardedAvailAble());
    ads->ShowRewardedVideo();
    EXPECT_EQ(revives + controllerRewards, 0) << "not from inside the call";
    // Longer than the one-second video, so its completion falls inside the run. Each listener must
    // then have been called exactly once.
    Run(1.2f);
    EXPECT_EQ(revives, 1);
    EXPECT_EQ(controllerRewards, 1);
}

TEST_F(Services, ASkippedVideoGrantsNothingAndTheNextIsRequested) {
    auto* ads = Spawn<AdsManager>("AdsManager");
    Spawn<CacheInterstitialModule>("Cache");
    int rewards = 0;
    Sdk().rewardedVideoCompleted.Add([&] { ++rewards; });
    // Requested by hand and given a frame to arrive, since showing needs a loaded video.
    ads->LoadRewardedVideo();
    world.Frame(kFrame);
    ASSERT_TRUE(ads->isRewardedAvailAble());
    // Taken after the first load, so that only requests caused by the end of the video are
    // counted: one from the manager and one from the caching module, two in all.
    int loads = Sdk().counters().rewardedLoads;
    // Has to be set before the video is shown, as it decides how the next one ends.
    AdControl::SetNextVideoFate(sdk::VideoFate::Skip);
    ads->ShowRewardedVideo();
    Run(1.2f);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(Sdk().counters().rewardedLoads, loads + 2) << "one request from each listener";
    world.Frame(kFrame);
    EXPECT_TRUE(ads->isRewardedAvailAble()) << "and the next video is ready";
}

// Raises each SDK event by hand and counts the requests that follow. The handlers run inside
// Invoke, so the counters can be read straight away with no frame between.
TEST_F(Services, EveryCloseOrFailureRequestsTheNextAd) {
    struct Case {
        const char* what;
        std::function<void(AdMediation&)> raise;
        // Requests to the SDK: {interstitials, rewarded} from the ad manager alone, then with
        // the caching module alive as well.
        int alone[2], withModule[2];
    };
    // An interstitial's end asks only for interstitials and a video's end only for videos. The
    // module doubles each of these, but "initialised" stays at {1, 1}, because only the manager
    // follows that event.
    const Case cases[] = {
        {"interstitial closed",
         [](AdMediation& s) { s.interstitialClosed.Invoke(); },
         {1, 0},
         {2, 0}},
        {"interstitial failed",
         [](AdMediation& s) { s.interstitialFailedToShow.Invoke(sdk::AdPlacement::OnPause); },
         {1, 0},
         {2, 0}},
        {"rewarded closed", [](AdMediation& s) { s.rewardedVideoClosed.Invoke(); }, {0, 1}, {0, 2}},
        {"rewarded failed",
         [](AdMediation& s) { s.rewardedVideoFailedToShow.Invoke(); },
         {0, 1},
         {0, 2}},
        {"initialised", [](AdMediation& s) { s.initializationSucceeded.Invoke(); }, {1, 1}, {1, 1}},
    };
    for (bool withModule : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (withModule ? " with the module" : ""));
            // A new SDK instance for each combination, so the counters start at 0 and no handler
            // of an earlier manager or module is left to add to them.
            AdControl::Reset();
            AdsManager::Instance = nullptr;
            CacheInterstitialModule::m_Instance = nullptr;
            auto* ads = Spawn<AdsManager>("AdsManager");
            auto* module = withModule ? Spawn<CacheInterstitialModule>("Cache") : nullptr;
            c.raise(Sdk());
            const int* want = withModule ? c.withModule : c.alone;
            EXPECT_EQ(Sdk().counters().interstitialLoads, want[0]);
            EXPECT_EQ(Sdk().counters().rewardedLoads, want[1]);
            engine::Destroy(ads->gameObject());
            if (module) engine::Destroy(module->gameObject());
            world.Frame(kFrame);
        }
    }
}

// The second LoadRewardedVideo finds a video ready and leaves the count at 1. The close handler
// asks although that same video is still ready, which takes it to 2.
TEST_F(Services, LoadRewardedVideoAsksOnlyWhenNoneIsReadyButTheHandlersAlwaysAsk) {
    auto* ads = Spawn<AdsManager>("AdsManager");
    ads->LoadRewardedVideo();
    EXPECT_EQ(Sdk().counters().rewardedLoads, 1);
    world.Frame(kFrame);
    ASSERT_TRUE(ads->isRewardedAvailAble());
    ads->LoadRewardedVideo();
    EXPECT_EQ(Sdk().counters().rewardedLoads, 1);
    Sdk().rewardedVideoClosed.Invoke();
    EXPECT_EQ(Sdk().counters().rewardedLoads, 2);
}

TEST_F(Services, WithoutAnSdkInstanceEveryAdOperationDoesNothing) {
    // Destroyed before the manager is spawned, so the manager also has to start up and enable
    // itself with no SDK to listen to.
    AdMediation::DestroyInstance();
    auto* ads = Spawn<AdsManager>("AdsManager");
    world.Frame(kFrame);
    using Op = void (AdsManager::*)();
    // The operations without arguments share one signature and can run from a list. The two that
    // take a placement are called singly below. A new operation on the manager belongs in one of
    // these places.
    for (Op op : {&AdsManager::ShowDefaultBanner,
                  &AdsManager::ShowTopBanner,
                  &AdsManager::ShowCompleteBanner,
                  &AdsManager::ShowFailBanner,
                  &AdsManager::ShowPauseBanner,
                  &AdsManager::ShowExitBanner,
                  &AdsManager::HideDefaultBanner,
                  &AdsManager::HidePauseBanner,
                  &AdsManager::HideFailBanner,
                  &AdsManager::HideCompleteBanner,
                  &AdsManager::HideExitBanner,
                  &AdsManager::HideCurrentBanner,
                  &AdsManager::CreateBannerView,
                  &AdsManager::CacheInterstitial,
                  &AdsManager::LoadRewardedVideo,
                  &AdsManager::ShowRewardedVideo,
                  &AdsManager::OnAdsInitializationSuccess,
                  &AdsManager::OnInterstitialAdClosed,
                  &AdsManager::OnRewardedVideoAdClosed,
                  &AdsManager::OnRewardedVideoAdFailToShow})
        (ads->*op)();
    ads->ShowInterstitial(sdk::AdPlacement::OnPause);
    ads->OnInterstitialAdFailedToShow(sdk::AdPlacement::OnPause);
    EXPECT_FALSE(ads->isRewardedAvailAble());
    // No view may be created and no creation logged, although the banner operations above have all
    // been called.
    EXPECT_FALSE(ads->adsBannerView);
    EXPECT_FALSE(engine::Debug::Contains("Creating New BannerView"));
    world.Frame(kFrame);
    // Switching the manager off and on is when it drops and adds its handlers, so this too is
    // tried without an instance.
    ads->SetEnabled(false);
    ads->SetEnabled(true);

    // An SDK that appears later knows nothing of what was asked meanwhile.
    AdMediation& fresh = AdMediation::CreateInstance();
    // The counters are added up so that one check covers loads, shows and banners. Pending events
    // are checked apart, since a queued answer would not show in the counters.
    EXPECT_EQ(fresh.counters().interstitialLoads + fresh.counters().rewardedLoads +
                  fresh.counters().interstitialShows + fresh.counters().rewardedShows +
                  fresh.counters().bannerShows,
              0);
    EXPECT_EQ(fresh.pendingEvents(), 0u);
}

// Every placement goes through a single view: showing another one moves it, and a hide call works
// whichever placement is up. So HidePauseBanner takes down the main menu's banner.
TEST_F(Services, OneBannerServesEveryPlacementAndAnyHideHidesIt) {
    auto* ads = Spawn<AdsManager>("AdsManager");
    ads->ShowTopBanner();
    ASSERT_TRUE(ads->adsBannerView);
    // Kept from the first show, to compare with the view after all the showing and hiding.
    auto view = ads->adsBannerView;
    EXPECT_EQ(Sdk().VisibleBanner(), sdk::AdPlacement::MainMenu);
    ads->HidePauseBanner();
    EXPECT_FALSE(Sdk().VisibleBanner());
    ads->ShowDefaultBanner();
    EXPECT_EQ(Sdk().VisibleBanner(), sdk::AdPlacement::MainMenu);
    ads->ShowFailBanner();
    EXPECT_EQ(Sdk().VisibleBanner(), sdk::AdPlacement::OnFailure);
    ads->HideCurrentBanner();
    EXPECT_FALSE(Sdk().VisibleBanner());
    EXPECT_EQ(ads->adsBannerView, view) << "never replaced";
    EXPECT_EQ(LogLines("Creating New BannerView").size(), 1u);

    // The log line names the placement by its enum name.
    ads->ShowInterstitial(sdk::AdPlacement::MidScene1);
    EXPECT_TRUE(engine::Debug::Contains("ShowInterstitial (MidScene1)"));
}

TEST_F(Services, PersistentServicesSurviveSceneLoadsAndLaterCopiesGo) {
    auto* ads = Spawn<AdsManager>("AdsManager");
    auto* wrapper = Spawn<AppEventWrapper>("AppEventWrapper");
    // Handles turn false once their object is destroyed, so they can be tested after the scene has
    // gone, where a raw pointer could not.
    engine::Handle<AdsManager> first = ads;
    engine::Handle<AppEventWrapper> firstWrapper = wrapper;

    // The new scene is made active before the old one is unloaded, so the world has an active
    // scene throughout.
    engine::Scene* next = world.CreateScene("Garage", 2);
    world.SetActiveScene(next);
    world.UnloadScene(scene);
    world.Frame(kFrame);
    ASSERT_TRUE(first);
    ASSERT_TRUE(firstWrapper);

    // Copies spawned while the first ones live must be gone after one frame and leave both
    // Instance pointers as they were.
    engine::Handle<AdsManager> second = Spawn<AdsManager>("AdsManager");
    engine::Handle<AppEventWrapper> secondWrapper = Spawn<AppEventWrapper>("AppEventWrapper");
    world.Frame(kFrame);
    EXPECT_FALSE(second);
    EXPECT_FALSE(secondWrapper);
    EXPECT_EQ(AdsManager::Instance.get(), first.get());
    EXPECT_EQ(AppEventWrapper::Instance.get(), firstWrapper.get());
    // One handler on each event is the first manager's own; a copy that had subscribed would make
    // it two.
    EXPECT_EQ(Sdk().initializationSucceeded.size(), 1u) << "the copy never listened";
    EXPECT_EQ(Sdk().interstitialClosed.size(), 1u);
}

// Both listeners hold a handler on each ad event they follow while enabled, and none after.
TEST_F(Services, AdListenersLeaveEveryEventTheyFollowWhenDisabled) {
    auto* ads = Spawn<AdsManager>("AdsManager");
    auto* cache = Spawn<CacheInterstitialModule>("CacheInterstitialModule");
    // Counts the handlers afresh at each call, in a fixed order with initialisation first. The
    // expected lists below follow that order.
    auto handlers = [&] {
        AdMediation& sdk = Sdk();
        return std::vector<size_t>{
            sdk.initializationSucceeded.size(), sdk.interstitialClosed.size(),
            sdk.interstitialFailedToShow.size(), sdk.rewardedVideoClosed.size(),
            sdk.rewardedVideoFailedToShow.size()};
    };
    // Initialisation has one handler because only the manager follows it. The other four events
    // have one from each component.
    const std::vector<size_t> both{1, 2, 2, 2, 2};
    EXPECT_EQ(handlers(), both);
    ads->SetEnabled(false);
    EXPECT_EQ(handlers(), (std::vector<size_t>{0, 1, 1, 1, 1})) << "the module's alone";
    cache->SetEnabled(false);
    EXPECT_EQ(handlers(), (std::vector<size_t>{0, 0, 0, 0, 0}));
    // Enabling again must give the starting counts, neither missing a handler nor adding one
    // twice.
    ads->SetEnabled(true);
    cache->SetEnabled(true);
    EXPECT_EQ(handlers(), both);
}

// The rating link is put together from three settings: the store page, the package id, and "&hl="
// with the language. The other two are opened just as they are set. The opened list keeps the
// order of the calls.
TEST_F(Services, LinksComeFromTheSettingsAndOpenThroughTheSafeOpener) {
    auto* ads = Spawn<AdsManager>("AdsManager");
    ads->OpenMoreAppsLink();
    ads->OpenRateUsLink();
    AndroidStoreManager::GetInstance()->OpenPrivacyLink();
    EXPECT_EQ(AndroidStoreManager::GetInstance(), AndroidStoreManager::instance);
    EXPECT_EQ(engine::Application::OpenedUrls(),
              (std::vector<std::string>{"https://more.test/games",
                                        "https://store.test/details?id=com.test.bike&hl=en",
                                        "https://more.test/privacy"}));
}

}  // namespace
