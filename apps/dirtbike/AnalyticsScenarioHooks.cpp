// Analytics events for `event` expectations and the report. Built only when sdk_analytics exists.
#include <nlohmann/json.hpp>

#include "apps/dirtbike/ScenarioHooks.h"
#include "sdk/analytics/AnalyticsLog.h"
#include "sdk/analytics/AppEvents.h"
#include "sdk/analytics/DesignEvents.h"
#include "sdk/settings/Settings.h"

namespace {

dirtbike::ScenarioHookRegistrar registrar([](dirtbike::ScenarioHooks& h) {
    h.analytics.events = [] {
        std::vector<dirtbike::AnalyticsEvent> out;
        for (const sdk::AnalyticsEvent& e : sdk::AnalyticsLog::Events())
            out.push_back({e.name, e.frame, e.Fields()});
        return out;
    };
    // Each run records its own events, into the event log of its own profile.
    h.onRunStart.push_back([](uint64_t) {
        sdk::AnalyticsLog::Reset();
        sdk::AnalyticsLog::SetFile({});
        sdk::AppEvents::Reset();
        sdk::DesignEvents::Reset();
        // Settings come from this run's content and profile.
        sdk::Settings::Reset();
    });
    h.keepInMemory.push_back([](size_t kept) { sdk::AnalyticsLog::SetKept(kept); });
    h.onRunEnd.push_back([] { sdk::AnalyticsLog::Close(); });
});

}  // namespace
