// Owns the app-event SDK's set-up and sends the game's named app events. It survives scene
// loads; a wrapper that arrives later with another scene removes itself.
#pragma once

#include <string>

#include "engine/core/World.h"
#include "sdk/analytics/AppEvents.h"

class AppEventWrapper : public engine::Behaviour {
    REFLECT_TYPE(AppEventWrapper)
  public:
    static inline engine::Handle<AppEventWrapper> Instance;

    sdk::DependencyStatus _dependencyStatus = sdk::DependencyStatus::UnavailableOther;
    bool appEventsInitialized = false;
    // Progress lines and every event name go to the debug log while set.
    bool IsLogEnabled = true;

    void Awake() override;

    // Not called from code; a scene may bind it.
    void OnInitializeAppEvents();
    void InitializeAppEvents();
    void AnalyticsLogin();
    void LogEvent(std::string info);
    void LogEvent(std::string info, std::string parameterName, int parameterValue);
    static void SetScreenName(std::string screenName);
    void DebugLog(std::string s);
    void ResetAnalyticsData();
};
