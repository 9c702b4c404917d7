/*
 * Starts the app-event SDK in steps and passes the game's events on to it. OnInitializeAppEvents
 * asks for a dependency check, whose answer leads to InitializeAppEvents and from there to
 * AnalyticsLogin, or to an error line. The event methods write their text to the debug log first
 * and then call the SDK.
 */
#include "game/services/AppEventWrapper.h"

#include "engine/core/Reflection.h"
#include "engine/platform/Debug.h"

using sdk::AppEvents;

REGISTER_TYPE(AppEventWrapper) {
    t.Base<engine::Behaviour>();
    t.Static("Instance", &AppEventWrapper::Instance);
    t.Field("_dependencyStatus", &AppEventWrapper::_dependencyStatus);
    t.Field("appEventsInitialized", &AppEventWrapper::appEventsInitialized);
    t.Field("IsLogEnabled", &AppEventWrapper::IsLogEnabled);
    t.Op("OnInitializeAppEvents", &AppEventWrapper::OnInitializeAppEvents);
    t.Op("InitializeAppEvents", &AppEventWrapper::InitializeAppEvents);
    t.Op("AnalyticsLogin", &AppEventWrapper::AnalyticsLogin);
    // The cast picks the one-string overload; the one with a parameter name and value is not
    // registered.
    t.Op("LogEvent",
         static_cast<void (AppEventWrapper::*)(std::string)>(&AppEventWrapper::LogEvent));
    t.StaticOp("SetScreenName", &AppEventWrapper::SetScreenName);
    t.Op("DebugLog", &AppEventWrapper::DebugLog);
    t.Op("ResetAnalyticsData", &AppEventWrapper::ResetAnalyticsData);
}

void AppEventWrapper::Awake() {
    if (Instance && Instance.get() != this) {
        // Returning here leaves Instance on the first wrapper, and the newcomer is never marked to
        // outlive its scene.
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

void AppEventWrapper::OnInitializeAppEvents() {
    // The answer comes back on the main thread, maybe after this wrapper has gone.
    engine::Handle<AppEventWrapper> self = this;
    AppEvents::CheckAndFixDependencies([self](sdk::DependencyStatus status) {
        AppEventWrapper* w = self.get();
        // When the wrapper is gone the answer is dropped: no status is stored and no set-up
        // follows.
        if (!w) return;
        w->_dependencyStatus = status;
        if (status == sdk::DependencyStatus::Available) {
            w->InitializeAppEvents();
        } else {
            engine::Debug::LogError("Could not resolve all app-event dependencies: " +
                                    engine::EnumName(status));
        }
    });
}

void AppEventWrapper::InitializeAppEvents() {
    DebugLog("Enabling data collection.");
    // Collection is switched on before AnalyticsLogin sends its event. Each call of this method
    // sends another login event.
    AppEvents::SetAnalyticsCollectionEnabled(true);
    DebugLog("Set user properties.");
    appEventsInitialized = true;
    AnalyticsLogin();
}

void AppEventWrapper::AnalyticsLogin() {
    DebugLog("Logging a login event.");
    AppEvents::LogLoginEvent();
}

void AppEventWrapper::LogEvent(std::string info) {
    DebugLog(info);
    AppEvents::LogEvent(info);
}

void AppEventWrapper::LogEvent(std::string info, std::string parameterName, int parameterValue) {
    DebugLog(info);
    AppEvents::LogEvent(info, parameterName, parameterValue);
}

// Being static, this works without an Instance, but it cannot consult IsLogEnabled and so writes
// no debug line.
void AppEventWrapper::SetScreenName(std::string screenName) {
    AppEvents::SetCurrentScreen(screenName, {});
}

void AppEventWrapper::DebugLog(std::string s) {
    if (IsLogEnabled) engine::Debug::Log(s);
}

void AppEventWrapper::ResetAnalyticsData() {
    DebugLog("Reset analytics data.");
    AppEvents::ResetAnalyticsData();
}
