/*
 * Drives the ad service with made-up loads and plays, and checks which events come out, in what
 * order and on which frame. A test sets availability, the next video's fate or the fill through
 * AdControl and Settings, asks for an ad, runs frames and takes the log. Events are delivered by
 * the frame loop, so nothing appears until the world has run. Controls, settings and the instance
 * are shared by the process, which is why the fixture resets them on both sides of a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Debug.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/settings/Settings.h"

namespace sdk {
namespace {

using Log = std::vector<std::string>;
constexpr float kFrame = 1.f / 60.f;
// Has the 32 hexadecimal digits that Init asks for.
const char* kSignature = "0123456789abcdef0123456789abcdef";

class Ads : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Debug::Clear();
        engine::Debug::SetEcho(false);
        world.CreateScene("Test", 0);
        AdControl::Reset();
        GameSettings s;
        // With a fill of 1 each load brings an ad. The lengths below are in seconds; at 60 frames
        // a second, a 2 s video takes 120 frames.
        s.ads.fill = 1.f;
        s.ads.loadSeconds = 0.5f;
        s.ads.interstitialSeconds = 1.f;
        s.ads.rewardedVideoSeconds = 2.f;
        Settings::Set(s);
        // Taken after the reset above, because a reset brings a new instance and a pointer fetched
        // earlier would refer to the old one.
        sdk = &AdMediation::CreateInstance();
        // Every event into one log, so order across events is checked too.
        sdk->initializationSucceeded.Add([this] { log.push_back("init"); });
        sdk->interstitialClosed.Add([this] { log.push_back("interstitialClosed"); });
        sdk->interstitialFailedToShow.Add(
            [this](AdPlacement p) { log.push_back("interstitialFailed:" + PlacementName(p)); });
        sdk->rewardedVideoCompleted.Add([this] { log.push_back("completed"); });
        sdk->rewardedVideoClosed.Add([this] { log.push_back("closed"); });
        sdk->rewardedVideoFailedToShow.Add([this] { log.push_back("failed"); });
    }
    void TearDown() override {
        // The handlers added in SetUp capture this fixture, so the instance that holds them must
        // not outlast it.
        AdMediation::CreateInstance();
        AdControl::Reset();
        Settings::Reset();
    }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame count. Plain truncation could lose a frame when
        // the float quotient lands just below a whole number, such as 126 for 2.1 s.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) world.Frame(kFrame);
    }
    // Empties the log as well, so each check sees just the events since the last one.
    Log Take() {
        Log out = log;
        log.clear();
        return out;
    }

    engine::World world;
    AdMediation* sdk = nullptr;
    Log log;
};

TEST_F(Ads, VideoFatesDecideTheEvents) {
    struct Case {
        const char* what;
        Availability availability;
        VideoFate fate;
        Log events;
    };
    // A completed video reports "completed" before "closed", a skipped one just "closed". One that
    // never got on screen reports "failed" and no close.
    const Case cases[] = {
        {"watched to the end",
         Availability::Available,
         VideoFate::Complete,
         {"completed", "closed"}},
        {"skipped", Availability::Available, VideoFate::Skip, {"closed"}},
        {"fails to show", Availability::Available, VideoFate::Fail, {"failed"}},
        {"none ready", Availability::Unavailable, VideoFate::Complete, {"failed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AdControl::SetRewardedAvailability(c.availability);
        AdControl::SetNextVideoFate(c.fate);
        sdk->ShowRewardedVideo(AdPlacement::Rewarded);
        EXPECT_TRUE(log.empty()) << "nothing is delivered inside the call";
        // Longer than the 2 s video, so any of the fates has been delivered by the end.
        Run(2.5f);
        EXPECT_EQ(Take(), c.events);
        EXPECT_EQ(sdk->CurrentAd().kind, ShownAd::Kind::None);
        EXPECT_EQ(AdControl::NextVideoFate(), VideoFate::Complete) << "a fate is for one video";
    }
}

TEST_F(Ads, AVideoPlaysItsLengthInRealTimeEvenWhenTheGameIsPaused) {
    AdControl::SetRewardedAvailability(Availability::Available);
    // Stops game time. If the ad clock followed it, the video would never end.
    engine::Time::timeScale = 0.f;
    sdk->ShowRewardedVideo(AdPlacement::Rewarded);
    // 114 of the 120 frames, so about 0.1 s is left. The tolerance of 0.02 is a little more than
    // one frame.
    Run(1.9f);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(sdk->CurrentAd().kind, ShownAd::Kind::RewardedVideo);
    EXPECT_NEAR(sdk->CurrentAd().remaining, 0.1f, 0.02f);
    Run(0.2f);
    EXPECT_EQ(Take(), (Log{"completed", "closed"}));
    // A static, so it is put back by hand before the next part.
    engine::Time::timeScale = 1.f;

    // The player's skip button ends a video without its completion.
    sdk->ShowRewardedVideo(AdPlacement::Rewarded);
    Run(0.5f);
    // Ends the ad, but its event still waits for the next frame.
    sdk->SkipCurrentAd();
    EXPECT_TRUE(log.empty());
    world.Frame(kFrame);
    EXPECT_EQ(Take(), (Log{"closed"}));
}

TEST_F(Ads, AFreshInstanceKeepsTheSameClock) {
    AdControl::SetRewardedAvailability(Availability::Available);
    sdk->ShowRewardedVideo(AdPlacement::Rewarded);
    world.Frame(kFrame);
    AdControl::Reset();  // a new instance in the same world, as at the start of a run
    AdControl::SetRewardedAvailability(Availability::Available);
    // Fetched again because the fixture's pointer belongs to the replaced instance.
    AdMediation* fresh = AdMediation::Instance();
    int completions = 0;
    fresh->rewardedVideoCompleted.Add([&] { ++completions; });
    fresh->ShowRewardedVideo(AdPlacement::Rewarded);
    // If the old and the new instance both moved the clock on each frame, the 2 s video would be
    // over after 1 s and the completion would already show here.
    Run(1.5f);
    EXPECT_EQ(completions, 0) << "a 2 s video still playing";
    // 1.5 s and 0.6 s make 2.1 s, just past the end of the video.
    Run(0.6f);
    EXPECT_EQ(completions, 1);
}

TEST_F(Ads, RewardedAvailabilityFollowsLoadsAndFillUnlessFixed) {
    EXPECT_FALSE(sdk->IsRewardedVideoAvailable(AdPlacement::Rewarded));
    sdk->LoadRewardedVideo();
    // Loading takes 0.5 s: 0.4 s is too short, and the 0.2 s after it goes past the end.
    Run(0.4f);
    EXPECT_FALSE(sdk->IsRewardedVideoAvailable(AdPlacement::Rewarded)) << "still loading";
    Run(0.2f);
    EXPECT_TRUE(sdk->IsRewardedVideoAvailable(AdPlacement::Rewarded));
    sdk->ShowRewardedVideo(AdPlacement::Rewarded);
    // The loaded video is used up within the show call, not when it closes.
    EXPECT_FALSE(sdk->IsRewardedVideoAvailable(AdPlacement::Rewarded)) << "a shown video is used";
    Run(2.1f);
    EXPECT_EQ(Take(), (Log{"completed", "closed"}));
    EXPECT_FALSE(sdk->IsRewardedVideoAvailable(AdPlacement::Rewarded));

    // Fixed per placement, the rest stays as it was.
    AdControl::SetRewardedAvailability(AdPlacement::OnPause, Availability::Available);
    EXPECT_TRUE(sdk->IsRewardedVideoAvailable(AdPlacement::OnPause));
    EXPECT_FALSE(sdk->IsRewardedVideoAvailable(AdPlacement::Rewarded));

    // No fill: loads end without an ad.
    GameSettings s = Settings::Get();
    s.ads.fill = 0.f;
    Settings::Set(s);
    sdk->LoadRewardedVideo();
    // Twice the load time, so a false answer means that no ad came and not that one is still
    // loading.
    Run(1.f);
    EXPECT_FALSE(sdk->IsRewardedVideoAvailable(AdPlacement::Rewarded));
}

TEST_F(Ads, PartialFillRepeatsWithTheSeed) {
    GameSettings s = Settings::Get();
    s.ads.fill = 0.5f;
    // With no load time, one frame is enough to finish each load in the loop.
    s.ads.loadSeconds = 0.f;
    Settings::Set(s);
    // Records 40 loads as a string of 1 for an ad and 0 for none. The seed is set at the start of
    // each run, so equal seeds must give equal strings.
    auto draws = [&](uint64_t seed) {
        AdControl::SetSeed(seed);
        std::string out;
        for (int i = 0; i < 40; ++i) {
            sdk->LoadInterstitial();
            world.Frame(kFrame);
            bool ready = sdk->IsInterstitialReady();
            out += ready ? '1' : '0';
            if (ready) {
                // Uses the ad up; otherwise it would still be ready in the next round and hide
                // that round's draw. Skipping it frees the screen for the next ad.
                sdk->ShowInterstitial(AdPlacement::OnPause);
                sdk->SkipCurrentAd();
            }
        }
        return out;
    };
    std::string a = draws(7), b = draws(7), c = draws(8);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // Both outcomes must occur, or a fill of one half would be acting as all or nothing.
    EXPECT_NE(a.find('1'), std::string::npos);
    EXPECT_NE(a.find('0'), std::string::npos);
}

TEST_F(Ads, InterstitialsCloseOrFailWithTheirPlacement) {
    // Nothing has been loaded, so the request fails, and the event names the placement that asked.
    sdk->ShowInterstitial(AdPlacement::OnPause);
    world.Frame(kFrame);
    EXPECT_EQ(Take(), (Log{"interstitialFailed:OnPause"}));

    sdk->LoadInterstitial();
    Run(0.6f);
    ASSERT_TRUE(sdk->IsInterstitialReady());
    sdk->ShowInterstitial(AdPlacement::AppExit);
    EXPECT_EQ(sdk->CurrentAd().placement, AdPlacement::AppExit);
    sdk->ShowInterstitial(AdPlacement::OnSuccess);  // one ad on screen at a time
    world.Frame(kFrame);
    EXPECT_EQ(Take(), (Log{"interstitialFailed:OnSuccess"}));
    // One frame has already run since the ad was shown, so these 60 make 61 and cover its 1 s
    // length. The refused second request did not disturb it.
    Run(1.f);
    EXPECT_EQ(Take(), (Log{"interstitialClosed"}));
}

TEST_F(Ads, InitialisationChecksTheSignatureAndMayStaySilent) {
    // Set before the first Init and still listed after a refused and an accepted one.
    sdk->SetTestDevice("dev-1");
    // A malformed signature raises no event; the instance stays uninitialised and the reason goes
    // to the debug log.
    sdk->Init("not-a-signature", false, true, StorePlatform::GooglePlay);
    world.Frame(kFrame);
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(sdk->initialized());
    EXPECT_TRUE(engine::Debug::Contains("32 hexadecimal"));

    // The third argument is the player's consent, which consent() gives back below.
    sdk->Init(kSignature, false, false, StorePlatform::GooglePlay);
    EXPECT_FALSE(sdk->initialized()) << "success arrives from the frame loop";
    world.Frame(kFrame);
    EXPECT_EQ(Take(), (Log{"init"}));
    EXPECT_TRUE(sdk->initialized());
    EXPECT_FALSE(sdk->consent());
    EXPECT_EQ(sdk->testDevices(), (std::vector<std::string>{"dev-1"}));

    // A new answer takes effect at once and is reported again.
    sdk->Init(kSignature, false, true, StorePlatform::GooglePlay);
    world.Frame(kFrame);
    EXPECT_EQ(Take(), (Log{"init"}));
    EXPECT_TRUE(sdk->consent());

    // With this outcome no event arrives, not even after 60 frames, so code that waits for one
    // must cope with silence.
    AdControl::SetInitOutcome(InitOutcome::Silent);
    sdk->Init(kSignature, false, true, StorePlatform::GooglePlay);
    Run(1.f);
    EXPECT_TRUE(Take().empty());
}

// A handler given as object and method can be removed by naming the same pair. A lambda has no
// such name and is removed by the id that Add returned.
struct Listener {
    Log* log;
    std::string name;
    void OnCompleted() { log->push_back(name); }
};

TEST_F(Ads, HandlersRunInOrderAndRemovedOnesNeverRun) {
    AdControl::SetRewardedAvailability(Availability::Available);
    AdEvent<>& done = sdk->rewardedVideoCompleted;
    // Drops the fixture's own "completed" logger, so the log shows just the handlers added here.
    // The one for "closed" belongs to another event and stays.
    done.Clear();
    Listener a{&log, "a"}, b{&log, "b"}, c{&log, "c"};
    done.Add(&a, &Listener::OnCompleted);
    int idB = done.Add([&] {
        log.push_back("b");
        // Removing a later handler while delivering: it is not called any more.
        done.Remove(&c, &Listener::OnCompleted);
        // Added now: waits for the next completion.
        done.Add([&] { log.push_back("late"); });
    });
    done.Add(&c, &Listener::OnCompleted);
    sdk->ShowRewardedVideo(AdPlacement::Rewarded);
    Run(2.1f);
    // "b" removed c before its turn came, and the handler it added did not join the delivery
    // already under way.
    EXPECT_EQ(Take(), (Log{"a", "b", "closed"}));

    // Removing reports whether something was found, so the second try with the same id gives
    // false.
    EXPECT_TRUE(done.Remove(idB));
    EXPECT_FALSE(done.Remove(idB));
    EXPECT_TRUE(done.Remove(&a, &Listener::OnCompleted));
    EXPECT_FALSE(done.Remove(&b, &Listener::OnCompleted)) << "b was added as a lambda";
    sdk->ShowRewardedVideo(AdPlacement::Rewarded);
    Run(2.1f);
    // With a, b and c gone, what remains is the one handler that b added during the first
    // delivery.
    EXPECT_EQ(Take(), (Log{"late", "closed"}));
}

TEST_F(Ads, EventsRaisedByHandlersWaitForTheNextFrame) {
    // Asks for another ad while a failure is being delivered. The new failure must wait for the
    // next frame; if it joined the current delivery, the first check would find more than one
    // entry. The size test bounds the chain in that case.
    sdk->interstitialFailedToShow.Add([&](AdPlacement) {
        if (log.size() < 3) sdk->ShowInterstitial(AdPlacement::OnFailure);
    });
    sdk->ShowInterstitial(AdPlacement::OnPause);
    world.Frame(kFrame);
    EXPECT_EQ(Take(), (Log{"interstitialFailed:OnPause"}));
    world.Frame(kFrame);
    EXPECT_EQ(Take(), (Log{"interstitialFailed:OnFailure"}));
}

TEST_F(Ads, BannersShowAtTheirPlacementAndHide) {
    auto view = sdk->CreateBannerView();
    // Empty when no banner is shown, otherwise the placement of the visible one.
    EXPECT_FALSE(sdk->VisibleBanner());
    sdk->ShowBanner(*view, AdPlacement::OnPause);
    EXPECT_EQ(sdk->VisibleBanner(), AdPlacement::OnPause);
    sdk->HideBanner(*view);
    EXPECT_FALSE(sdk->VisibleBanner());
    // Counts the times the view was shown; hiding it leaves the count alone.
    EXPECT_EQ(view->shows, 1);
}

// Runs without the fixture, so it resets the controls itself at both ends.
TEST(AdCommands, ScenarioWordsSetTheControls) {
    AdControl::Reset();
    // A command answers with an empty string when it worked and with an error text otherwise.
    EXPECT_EQ(AdControl::Command("rewarded available"), "");
    EXPECT_EQ(AdControl::RewardedAvailability(AdPlacement::Rewarded), Availability::Available);
    // Two spaces on purpose: extra blanks between the words are accepted.
    EXPECT_EQ(AdControl::Command("rewarded  unavailable"), "");
    EXPECT_EQ(AdControl::RewardedAvailability(AdPlacement::Rewarded), Availability::Unavailable);
    EXPECT_EQ(AdControl::Command("next-video skip"), "");
    EXPECT_EQ(AdControl::NextVideoFate(), VideoFate::Skip);
    EXPECT_EQ(AdControl::Command("next-video fail"), "");
    EXPECT_EQ(AdControl::NextVideoFate(), VideoFate::Fail);
    EXPECT_EQ(AdControl::Command("init silent"), "");
    EXPECT_EQ(AdControl::GetInitOutcome(), InitOutcome::Silent);
    // Covers an empty line, a command without its word, an unknown word and an unknown command.
    // Each must answer with what was expected.
    for (const char* bad : {"", "rewarded", "next-video later", "init", "banner show"})
        EXPECT_NE(AdControl::Command(bad).find("ads: expected"), std::string::npos) << bad;
    AdControl::Reset();
}

TEST(AdInstance, CanBeAbsent) {
    // After this Instance() gives null, so callers have to check before using it.
    AdMediation::DestroyInstance();
    EXPECT_EQ(AdMediation::Instance(), nullptr);
    EXPECT_FALSE(AdMediation::HasInstance());
    // Leaves an instance behind for tests that run later in the process.
    AdMediation::CreateInstance();
    EXPECT_TRUE(AdMediation::HasInstance());
}

}  // namespace
}  // namespace sdk
