// Stand-in for the ad mediation SDK: initialisation, test devices, banners, interstitials and
// rewarded videos at named placements, and the SDK's events.
//
// Nothing is delivered from inside a call: what happens is queued and the events run from the
// frame loop (the end of the frame, after every LateUpdate), on the main thread, handlers in the
// order they were added. Loads take `loadSeconds` and fill with the share `fill`; an ad stays on
// screen for its length from the settings, counted in real time so it plays while the game is
// paused. AdControl (below) decides, for tests and scenarios, what the next video does.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TypeDecl.h"
#include "sdk/ads/AdEvent.h"

namespace sdk {

// The SDK's placements; the game uses these eight.
enum class AdPlacement {
    MainMenu,
    SelectionScene,
    OnSuccess,
    OnFailure,
    OnPause,
    MidScene1,
    AppExit,
    Rewarded
};
REFLECT_ENUM(AdPlacement, MainMenu, SelectionScene, OnSuccess, OnFailure, OnPause, MidScene1,
             AppExit, Rewarded)
std::string PlacementName(AdPlacement placement);

enum class StorePlatform { GooglePlay, AppStore, Amazon };
REFLECT_ENUM(StorePlatform, GooglePlay, AppStore, Amazon)

// What the next rewarded video does once shown: watched to the end (completed, then closed),
// skipped by the player (closed only), or not shown at all (failed to show).
enum class VideoFate { Complete, Skip, Fail };
REFLECT_ENUM(VideoFate, Complete, Skip, Fail)

// Whether an initialisation reports success, or never answers.
enum class InitOutcome { Success, Silent };
REFLECT_ENUM(InitOutcome, Success, Silent)

// Rewarded availability: from loads and fill (Auto), or fixed by a test or scenario.
enum class Availability { Auto, Available, Unavailable };
REFLECT_ENUM(Availability, Auto, Available, Unavailable)

// The banner object the game creates once and hands to every show and hide.
struct BannerView {
    REFLECT_RECORD(BannerView)
    bool visible = false;
    AdPlacement placement = AdPlacement::MainMenu;
    int shows = 0;
};

// The ad on screen, for the front end's overlay and for tests.
struct ShownAd {
    enum class Kind { None, Interstitial, RewardedVideo };
    Kind kind = Kind::None;
    AdPlacement placement = AdPlacement::MainMenu;
    float length = 0.f;     // seconds
    float remaining = 0.f;  // seconds until it ends by itself
    VideoFate fate = VideoFate::Complete;
};

// Calls made to the SDK, counted whatever their effect (a load while one is ready counts too).
struct AdCounters {
    int inits = 0;
    int interstitialLoads = 0;
    int rewardedLoads = 0;
    int interstitialShows = 0;
    int rewardedShows = 0;
    int bannerShows = 0;
    int bannerHides = 0;
};

class AdMediation {
  public:
    // The SDK's instance, or null when there is none. One exists from the start of the run.
    static AdMediation* Instance();
    static bool HasInstance() { return Instance() != nullptr; }
    // A fresh instance in place of the current one (handlers and queued events are dropped).
    static AdMediation& CreateInstance();
    static void DestroyInstance();

    // ---- initialisation
    void SetTestDevice(std::string_view deviceId);
    // The signature must be 32 hexadecimal characters; anything else is logged as an error and
    // the SDK stays uninitialised. Every accepted call reports success once (unless
    // AdControl says silent), so a new consent takes effect at once.
    void Init(std::string_view appSignature, bool testMode, bool consent, StorePlatform platform);

    // ---- banners
    std::shared_ptr<BannerView> CreateBannerView();
    void ShowBanner(BannerView& view, AdPlacement placement);
    void HideBanner(BannerView& view);

    // ---- interstitials
    void LoadInterstitial();
    bool IsInterstitialReady() const;
    void ShowInterstitial(AdPlacement placement);

    // ---- rewarded videos
    void LoadRewardedVideo();
    bool IsRewardedVideoAvailable(AdPlacement placement) const;
    void ShowRewardedVideo(AdPlacement placement);

    // ---- events
    AdEvent<> initializationSucceeded;
    AdEvent<> interstitialClosed;
    AdEvent<AdPlacement> interstitialFailedToShow;
    AdEvent<> rewardedVideoCompleted;
    AdEvent<> rewardedVideoClosed;
    AdEvent<> rewardedVideoFailedToShow;

    // ---- state
    bool initialized() const { return initialized_; }
    bool consent() const { return consent_; }
    bool testMode() const { return testMode_; }
    StorePlatform platform() const { return platform_; }
    const std::string& appSignature() const { return signature_; }
    const std::vector<std::string>& testDevices() const { return testDevices_; }
    // The placement of the banner on screen, if one is.
    std::optional<AdPlacement> VisibleBanner() const;
    const ShownAd& CurrentAd() const { return shown_; }
    const AdCounters& counters() const { return counters_; }
    // The player's skip or close button on the ad on screen: a rewarded video ends without its
    // completion, an interstitial closes.
    void SkipCurrentAd();

    // ---- delivery, run by the frame loop
    // Advances load and show timers by `realSeconds`.
    void Tick(float realSeconds);
    // Runs the handlers of every event queued before this call; events raised by those
    // handlers wait for the next delivery.
    void DeliverPending();
    size_t pendingEvents() const { return pending_.size(); }

    AdMediation();
    ~AdMediation();
    AdMediation(const AdMediation&) = delete;
    AdMediation& operator=(const AdMediation&) = delete;

  private:
    struct Load {
        bool pending = false;
        float remaining = 0.f;
        bool ready = false;
    };
    void Queue(std::function<void()> event);
    void EnsurePump();
    void FinishLoad(Load& load);
    void EndShownAd(bool skipped);

    bool initialized_ = false;
    bool consent_ = false;
    bool testMode_ = false;
    StorePlatform platform_ = StorePlatform::GooglePlay;
    std::string signature_;
    std::vector<std::string> testDevices_;
    std::vector<std::weak_ptr<BannerView>> banners_;
    Load interstitial_;
    Load rewarded_;
    ShownAd shown_;
    AdCounters counters_;
    std::vector<std::function<void()>> pending_;
};

// The knobs a test or the scenario runner turns. They outlive SDK instances.
class AdControl {
  public:
    static void SetRewardedAvailability(Availability availability);
    static void SetRewardedAvailability(AdPlacement placement, Availability availability);
    static Availability RewardedAvailability(AdPlacement placement);
    // Applies to the next rewarded video shown, then back to Complete.
    static void SetNextVideoFate(VideoFate fate);
    static VideoFate NextVideoFate();
    static VideoFate TakeNextVideoFate();
    // Applies to initialisations made from now on.
    static void SetInitOutcome(InitOutcome outcome);
    static InitOutcome GetInitOutcome();
    // Seeds the fill draws, so a run with partial fill repeats.
    static void SetSeed(uint64_t seed);
    static float NextFillDraw();

    // The scenario runner's words after "ads": "rewarded available|unavailable",
    // "next-video complete|skip|fail", "init success|silent". Empty on success, else why not.
    static std::string Command(std::string_view words);

    // Auto availability, next video completes, initialisation succeeds, seed 1, and a fresh SDK
    // instance (no handlers, nothing loaded or queued): each scenario run starts from here.
    static void Reset();
};

}  // namespace sdk
