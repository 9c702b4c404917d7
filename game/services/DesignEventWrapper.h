// The one door through which screens send analytics: a design event to the design-event SDK,
// and the same name, converted (":" to "_", blanks removed), to the app-event SDK, so both see
// the same vocabulary.
#pragma once

#include <string>

#include "engine/core/TypeDecl.h"
#include "sdk/analytics/DesignEvents.h"

class DesignEventWrapper {
    REFLECT_CLASS(DesignEventWrapper)
  public:
    static void LogDesignEvent(std::string eventName);
    static void LogDesignEvent(std::string eventName, float value);

    static void LogProgressionEvent(sdk::ProgressionStatus status, std::string progression);
    static void LogProgressionEvent(sdk::ProgressionStatus status, std::string progression,
                                    int value);
    static void LogProgressionEvent(sdk::ProgressionStatus status, std::string progression1,
                                    std::string progression2);
    static void LogProgressionEvent(sdk::ProgressionStatus status, std::string progression1,
                                    std::string progression2, int value);
    static void LogProgressionEvent(sdk::ProgressionStatus status, std::string progression1,
                                    std::string progression2, std::string progression3);
    static void LogProgressionEvent(sdk::ProgressionStatus status, std::string progression1,
                                    std::string progression2, std::string progression3, int value);

    // Every ":" becomes "_" and every blank goes; nothing else changes.
    static std::string ConvertName(std::string_view eventName);
};
