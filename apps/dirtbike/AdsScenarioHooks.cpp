// `ads ...` lines drive the ad mediation stand-in's controls. Built only when sdk_ads exists.
#include "apps/dirtbike/ScenarioHooks.h"
#include "sdk/ads/AdMediation.h"

namespace {

dirtbike::ScenarioHookRegistrar registrar([](dirtbike::ScenarioHooks& h) {
    h.ads.setRewardedAvailable = [](bool available) {
        sdk::AdControl::SetRewardedAvailability(available ? sdk::Availability::Available
                                                          : sdk::Availability::Unavailable);
    };
    h.ads.setNextVideo = [](dirtbike::AdVideoOutcome o) {
        sdk::AdControl::SetNextVideoFate(
            o == dirtbike::AdVideoOutcome::Complete ? sdk::VideoFate::Complete
            : o == dirtbike::AdVideoOutcome::Skip   ? sdk::VideoFate::Skip
                                                    : sdk::VideoFate::Fail);
    };
    h.ads.setInitOutcome = [](bool succeeds) {
        sdk::AdControl::SetInitOutcome(succeeds ? sdk::InitOutcome::Success
                                                : sdk::InitOutcome::Silent);
    };
    h.ads.skipCurrentAd = [] {
        sdk::AdMediation* ads = sdk::AdMediation::Instance();
        if (!ads) return std::string("no ad manager is running");
        ads->SkipCurrentAd();
        return std::string();
    };
    // Every run starts from the stand-in's defaults, with fill draws seeded by the run's seed.
    h.onRunStart.push_back([](uint64_t seed) {
        sdk::AdControl::Reset();
        sdk::AdControl::SetSeed(seed);
    });
});

}  // namespace
