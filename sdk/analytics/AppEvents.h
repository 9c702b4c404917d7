// Stand-in for the app-event analytics SDK: named events with no or one integer parameter, the
// standard login event, the data-collection switch, the current screen, and the dependency
// check that runs in the background and continues on the main thread (at the end of the frame
// it was started in, like every other SDK callback). Events are recorded in the analytics log
// (AnalyticsLog.h) while collection is on, which it is from the start.
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/TypeDecl.h"

namespace sdk {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther
};
REFLECT_ENUM(DependencyStatus, Available, UnavailableDisabled, UnavailableInvalid,
             UnavailableMissing, UnavailablePermission, UnavailableUpdateRequired,
             UnavailableUpdating, UnavailableOther)

class AppEvents {
  public:
    static constexpr const char* kLoginEvent = "login";

    static void LogEvent(std::string_view name);
    static void LogEvent(std::string_view name, std::string_view parameterName, int parameterValue);
    static void LogLoginEvent();

    static void SetAnalyticsCollectionEnabled(bool enabled);
    static bool IsCollectionEnabled();
    static void SetCurrentScreen(std::string_view screenName, std::string_view screenClass = {});
    static void ResetAnalyticsData();

    // Starts the check in a background task; `continuation` runs on the main thread with the
    // result, never from inside this call.
    static void CheckAndFixDependencies(std::function<void(DependencyStatus)> continuation);
    // What the check finds (tests and scenarios); Available unless set.
    static void SetDependencyResult(DependencyStatus status);
    // Runs the continuations of finished checks, waiting for any still running. The frame
    // loop calls it; a program without one may call it by hand.
    static void DeliverPending();
    static size_t pendingChecks();

    // Collection on, check finds Available, nothing pending (tests).
    static void Reset();
};

}  // namespace sdk
