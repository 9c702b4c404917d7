// Stand-in for the design-event analytics SDK: design events (a name whose parts are separated
// by ":", with an optional value) and progression events (a status and one to three names, with
// an optional score). Everything is recorded in the analytics log (AnalyticsLog.h).
#pragma once

#include <string_view>

#include "engine/core/TypeDecl.h"

namespace sdk {

enum class ProgressionStatus { Undefined, Start, Complete, Fail };
REFLECT_ENUM(ProgressionStatus, Undefined, Start, Complete, Fail)

class DesignEvents {
  public:
    // The one set-up call. Events sent before it are recorded all the same: the game's first
    // scene initialises the SDK, but a run may start in any scene.
    static void Initialize();
    static bool IsInitialized();

    static void AddDesignEvent(std::string_view eventName);
    static void AddDesignEvent(std::string_view eventName, float value);

    static void AddProgressionEvent(ProgressionStatus status, std::string_view progression1);
    static void AddProgressionEvent(ProgressionStatus status, std::string_view progression1,
                                    int score);
    static void AddProgressionEvent(ProgressionStatus status, std::string_view progression1,
                                    std::string_view progression2);
    static void AddProgressionEvent(ProgressionStatus status, std::string_view progression1,
                                    std::string_view progression2, int score);
    static void AddProgressionEvent(ProgressionStatus status, std::string_view progression1,
                                    std::string_view progression2, std::string_view progression3);
    static void AddProgressionEvent(ProgressionStatus status, std::string_view progression1,
                                    std::string_view progression2, std::string_view progression3,
                                    int score);

    // Back to uninitialised (tests).
    static void Reset();
};

}  // namespace sdk
