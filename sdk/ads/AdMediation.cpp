/*
 * Simulates an ad SDK without showing anything: calls change state, start countdowns or queue
 * events, and a frame-end callback does the rest. Each frame that callback first runs the load and
 * show timers, which may queue more events, and then delivers the queue. An ad has to be loaded
 * before it can be shown, except where a forced availability stands in for a loaded rewarded
 * video. The test settings live apart from the SDK instance, so replacing the instance leaves them
 * as they were.
 */
#include "sdk/ads/AdMediation.h"

#include <algorithm>
#include <map>

#include "engine/core/FrameEndPump.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Debug.h"
#include "sdk/settings/Settings.h"

namespace sdk {
namespace {

// An entry in perPlacement overrides rewarded for that placement. The value of rng must stay
// nonzero, because the xorshift steps turn zero into zero for ever.
struct Control {
    Availability rewarded = Availability::Auto;
    std::map<AdPlacement, Availability> perPlacement;
    VideoFate nextFate = VideoFate::Complete;
    InitOutcome init = InitOutcome::Success;
    uint64_t rng = 1;
};
Control& control() {
    static Control c;
    return c;
}

// The initialiser builds the first instance when the slot is first touched. After DestroyInstance
// the slot stays null until CreateInstance fills it.
struct InstanceSlot {
    std::unique_ptr<AdMediation> sdk = std::make_unique<AdMediation>();
};
InstanceSlot& slot() {
    static InstanceSlot s;
    return s;
}

}  // namespace

std::string PlacementName(AdPlacement placement) {
    return engine::EnumName(placement);
}

// ---- instance -------------------------------------------------------------------------------

AdMediation* AdMediation::Instance() {
    return slot().sdk.get();
}

AdMediation& AdMediation::CreateInstance() {
    // The old instance is destroyed before the new one is built, so pointers and references to it
    // must not be kept across this call.
    slot().sdk.reset();
    slot().sdk = std::make_unique<AdMediation>();
    return *slot().sdk;
}

void AdMediation::DestroyInstance() {
    slot().sdk.reset();
}

AdMediation::AdMediation() = default;
AdMediation::~AdMediation() = default;

// ---- initialisation -------------------------------------------------------------------------

void AdMediation::SetTestDevice(std::string_view deviceId) {
    if (deviceId.empty()) return;
    if (std::find(testDevices_.begin(), testDevices_.end(), deviceId) == testDevices_.end())
        testDevices_.emplace_back(deviceId);
}

void AdMediation::Init(std::string_view appSignature, bool testMode, bool consent,
                       StorePlatform platform) {
    ++counters_.inits;
    if (!Settings::IsHexSignature(appSignature)) {
        engine::Debug::LogError(
            "AdMediation: the app signature must be 32 hexadecimal characters, got \"{}\"; not "
            "initialised",
            std::string(appSignature));
        return;
    }
    // These values change at once, while initialized_ waits for delivery. A rejected signature has
    // already returned, so the values of an earlier accepted call survive it.
    signature_ = appSignature;
    testMode_ = testMode;
    consent_ = consent;
    platform_ = platform;
    if (control().init == InitOutcome::Silent) return;
    Queue([this] {
        // Set before the event runs, so handlers already see initialized() as true.
        initialized_ = true;
        initializationSucceeded.Invoke();
    });
}

// ---- banners --------------------------------------------------------------------------------

std::shared_ptr<BannerView> AdMediation::CreateBannerView() {
    auto view = std::make_shared<BannerView>();
    // The list holds weak pointers, so a banner lives only as long as its creator keeps it. Dead
    // entries are dropped here to stop the list growing.
    std::erase_if(banners_, [](const std::weak_ptr<BannerView>& w) { return w.expired(); });
    banners_.push_back(view);
    return view;
}

void AdMediation::ShowBanner(BannerView& view, AdPlacement placement) {
    ++counters_.bannerShows;
    view.visible = true;
    view.placement = placement;
    ++view.shows;
}

void AdMediation::HideBanner(BannerView& view) {
    ++counters_.bannerHides;
    view.visible = false;
}

std::optional<AdPlacement> AdMediation::VisibleBanner() const {
    // With several banners visible, the one created first is reported, since showing one does not
    // hide the others.
    for (const auto& w : banners_)
        if (auto v = w.lock(); v && v->visible) return v->placement;
    return std::nullopt;
}

// ---- interstitials and rewarded videos -------------------------------------------------------

void AdMediation::LoadInterstitial() {
    ++counters_.interstitialLoads;
    // A repeated call neither restarts the countdown nor stores a second ad.
    if (interstitial_.pending || interstitial_.ready) return;
    interstitial_.pending = true;
    interstitial_.remaining = Settings::Get().ads.loadSeconds;
    EnsurePump();
}

bool AdMediation::IsInterstitialReady() const {
    return interstitial_.ready;
}

void AdMediation::ShowInterstitial(AdPlacement placement) {
    ++counters_.interstitialShows;
    // A refused show leaves a loaded interstitial ready, so it can be used once the ad on screen
    // has ended.
    if (shown_.kind != ShownAd::Kind::None || !interstitial_.ready) {
        Queue([this, placement] { interstitialFailedToShow.Invoke(placement); });
        return;
    }
    interstitial_.ready = false;
    float length = Settings::Get().ads.interstitialSeconds;
    shown_ = ShownAd{ShownAd::Kind::Interstitial, placement, length, length, VideoFate::Complete};
    EnsurePump();
}

void AdMediation::LoadRewardedVideo() {
    ++counters_.rewardedLoads;
    if (rewarded_.pending || rewarded_.ready) return;
    rewarded_.pending = true;
    rewarded_.remaining = Settings::Get().ads.loadSeconds;
    EnsurePump();
}

bool AdMediation::IsRewardedVideoAvailable(AdPlacement placement) const {
    // A forced answer skips the checks on loading and on the ad on screen.
    switch (AdControl::RewardedAvailability(placement)) {
        case Availability::Available:
            return true;
        case Availability::Unavailable:
            return false;
        case Availability::Auto:
            break;
    }
    return rewarded_.ready && shown_.kind == ShownAd::Kind::None;
}

void AdMediation::ShowRewardedVideo(AdPlacement placement) {
    ++counters_.rewardedShows;
    bool available = IsRewardedVideoAvailable(placement);
    // The screen is tested again because a forced Available returns true even while another ad is
    // showing.
    if (shown_.kind != ShownAd::Kind::None || !available) {
        Queue([this] { rewardedVideoFailedToShow.Invoke(); });
        return;
    }
    // The loaded video is spent even when the fate below is Fail, so another load is needed
    // afterwards.
    rewarded_.ready = false;
    // Taken only after the refusal above, so a show that was refused does not use up the chosen
    // fate.
    VideoFate fate = AdControl::TakeNextVideoFate();
    if (fate == VideoFate::Fail) {
        Queue([this] { rewardedVideoFailedToShow.Invoke(); });
        return;
    }
    float length = Settings::Get().ads.rewardedVideoSeconds;
    // A skipped video is closed by the player straight away.
    float remaining = fate == VideoFate::Skip ? 0.f : length;
    // A skipped video starts with nothing remaining, so the next Tick ends it; length still holds
    // the full duration.
    shown_ = ShownAd{ShownAd::Kind::RewardedVideo, placement, length, remaining, fate};
    EnsurePump();
}

void AdMediation::SkipCurrentAd() {
    if (shown_.kind == ShownAd::Kind::None) return;
    EndShownAd(true);
}

void AdMediation::EndShownAd(bool skipped) {
    // Copied first because the reset wipes the kind and fate read below. The screen is free before
    // the queued handlers run, so a closing handler can show another ad.
    ShownAd ad = shown_;
    shown_ = ShownAd{};
    if (ad.kind == ShownAd::Kind::Interstitial) {
        Queue([this] { interstitialClosed.Invoke(); });
    } else if (ad.kind == ShownAd::Kind::RewardedVideo) {
        if (!skipped && ad.fate == VideoFate::Complete)
            Queue([this] { rewardedVideoCompleted.Invoke(); });
        Queue([this] { rewardedVideoClosed.Invoke(); });
    }
}

// ---- delivery -------------------------------------------------------------------------------

void AdMediation::FinishLoad(Load& load) {
    load.pending = false;
    // With fill 0.3 a draw of 0.25 makes the ad ready and a draw of 0.3 does not. An unfilled load
    // raises no event, but leaves both flags false, so a new load is accepted.
    float fill = Settings::Get().ads.fill;
    // Full fill never draws, so a run at fill 1 does not depend on the seed.
    load.ready = fill >= 1.f || (fill > 0.f && AdControl::NextFillDraw() < fill);
}

void AdMediation::Tick(float realSeconds) {
    // The order is fixed: when both loads finish in one tick, the interstitial takes the first
    // fill draw.
    for (Load* load : {&interstitial_, &rewarded_}) {
        if (!load->pending) continue;
        load->remaining -= realSeconds;
        // The small margin absorbs float residue from subtracting many frame times, which could
        // otherwise cost an extra frame.
        if (load->remaining <= 1e-4f) FinishLoad(*load);
    }
    if (shown_.kind != ShownAd::Kind::None) {
        shown_.remaining -= realSeconds;
        if (shown_.remaining <= 1e-4f) EndShownAd(shown_.fate == VideoFate::Skip);
    }
}

void AdMediation::DeliverPending() {
    std::vector<std::function<void()>> now;
    // Swapping empties pending_ first, so a handler that queues an event cannot reallocate the
    // vector being walked.
    now.swap(pending_);
    for (auto& event : now) event();
}

void AdMediation::Queue(std::function<void()> event) {
    pending_.push_back(std::move(event));
    EnsurePump();
}

void AdMediation::EnsurePump() {
    // At the end of every frame: the SDK's timers advance in real time and the events queued
    // since the last frame are delivered, whichever SDK instance is current.
    engine::FrameEndPump::Ensure("AdMediationEvents", [](float) {
        if (AdMediation* sdk = AdMediation::Instance()) {
            // Ticking before delivery lets an ad that ends in this frame report it in the same
            // frame.
            sdk->Tick(engine::Time::unscaledDeltaTime);
            sdk->DeliverPending();
        }
    });
}

// ---- control --------------------------------------------------------------------------------

void AdControl::SetRewardedAvailability(Availability availability) {
    control().rewarded = availability;
    // Clears the per-placement overrides too, so set the general value first and the exceptions
    // after it.
    control().perPlacement.clear();
}
void AdControl::SetRewardedAvailability(AdPlacement placement, Availability availability) {
    control().perPlacement[placement] = availability;
}
Availability AdControl::RewardedAvailability(AdPlacement placement) {
    auto it = control().perPlacement.find(placement);
    return it != control().perPlacement.end() ? it->second : control().rewarded;
}
void AdControl::SetNextVideoFate(VideoFate fate) {
    control().nextFate = fate;
}
VideoFate AdControl::NextVideoFate() {
    return control().nextFate;
}
VideoFate AdControl::TakeNextVideoFate() {
    VideoFate f = control().nextFate;
    control().nextFate = VideoFate::Complete;
    return f;
}
void AdControl::SetInitOutcome(InitOutcome outcome) {
    control().init = outcome;
}
InitOutcome AdControl::GetInitOutcome() {
    return control().init;
}
void AdControl::SetSeed(uint64_t seed) {
    control().rng = seed ? seed : 1;
}

float AdControl::NextFillDraw() {
    // xorshift64*: our own stream, so fill draws never shift the game's random numbers.
    uint64_t& x = control().rng;
    x ^= x >> 12;
    x ^= x << 25;
    x ^= x >> 27;
    uint64_t r = x * 2685821657736338717ull;
    // The top 24 bits divided by 2^24 fit a float exactly, giving 0 up to just below 1; 2^23 gives
    // 0.5.
    return static_cast<float>(r >> 40) / static_cast<float>(1ull << 24);
}

std::string AdControl::Command(std::string_view words) {
    auto split = [](std::string_view s) {
        std::vector<std::string> out;
        size_t i = 0;
        while (i < s.size()) {
            while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
            size_t j = i;
            while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
            // Trailing blanks leave j equal to i, so no empty word is added.
            if (j > i) out.emplace_back(s.substr(i, j - i));
            i = j;
        }
        return out;
    };
    std::vector<std::string> w = split(words);
    if (w.size() == 2 && w[0] == "rewarded") {
        // The comma operator runs the setter, then returns the empty string that means success.
        if (w[1] == "available") return SetRewardedAvailability(Availability::Available), "";
        if (w[1] == "unavailable") return SetRewardedAvailability(Availability::Unavailable), "";
        if (w[1] == "auto") return SetRewardedAvailability(Availability::Auto), "";
    } else if (w.size() == 2 && w[0] == "next-video") {
        if (w[1] == "complete") return SetNextVideoFate(VideoFate::Complete), "";
        if (w[1] == "skip") return SetNextVideoFate(VideoFate::Skip), "";
        if (w[1] == "fail") return SetNextVideoFate(VideoFate::Fail), "";
    } else if (w.size() == 2 && w[0] == "init") {
        if (w[1] == "success") return SetInitOutcome(InitOutcome::Success), "";
        if (w[1] == "silent") return SetInitOutcome(InitOutcome::Silent), "";
    }
    // A known first word with an unknown second one also ends here, with no setting changed.
    return "ads: expected \"rewarded available|unavailable\", \"next-video complete|skip|fail\" "
           "or \"init success|silent\", got \"" +
           std::string(words) + "\"";
}

void AdControl::Reset() {
    control() = Control{};
    AdMediation::CreateInstance();
}

REGISTER_TYPE_AS(BannerView, "BannerView") {
    FIELDS(visible, placement, shows);
}

}  // namespace sdk
