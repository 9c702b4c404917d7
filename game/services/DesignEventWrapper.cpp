/*
 * Sends each event to the design-event SDK under the name it was given. The design events and the
 * progression event with a single part and no value then pass through ConvertName and go on to the
 * app-event SDK too. The other progression overloads end at the first SDK. The class keeps no
 * state of its own.
 */
#include "game/services/DesignEventWrapper.h"

#include "engine/core/Reflection.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "sdk/analytics/AppEvents.h"

using sdk::DesignEvents;
using sdk::ProgressionStatus;

namespace {

// The copy to the app-event SDK is held back only in the macOS editor, which this engine never
// reports, so it always goes.
void Forward(const std::string& converted) {
    sdk::AppEvents::LogEvent(converted);
}

void LogLine(const std::string& converted) {
    engine::Debug::Log("GA:: {" + converted + " }");
}

}  // namespace

// Each cast selects one overload by its signature; only these two can be reached by name through
// reflection.
REGISTER_TYPE(DesignEventWrapper) {
    t.StaticOp("LogDesignEvent",
               static_cast<void (*)(std::string)>(&DesignEventWrapper::LogDesignEvent));
    t.StaticOp("LogProgressionEvent", static_cast<void (*)(ProgressionStatus, std::string)>(
                                          &DesignEventWrapper::LogProgressionEvent));
}

// Works in one pass and keeps the order of the characters: "level:1 start" becomes "level_1start".
// Only the space character is dropped, so tabs stay, and an empty name gives an empty result.
std::string DesignEventWrapper::ConvertName(std::string_view eventName) {
    std::string out;
    out.reserve(eventName.size());
    for (char c : eventName) {
        if (c == ' ') continue;
        out.push_back(c == ':' ? '_' : c);
    }
    return out;
}

void DesignEventWrapper::LogDesignEvent(std::string eventName) {
    DesignEvents::AddDesignEvent(eventName);
    std::string converted = ConvertName(eventName);
    LogLine(converted);
    Forward(converted);
}

void DesignEventWrapper::LogDesignEvent(std::string eventName, float value) {
    DesignEvents::AddDesignEvent(eventName, value);
    // The app-event SDK receives the name alone; the value goes only to the design-event SDK, and
    // no log line is written.
    Forward(ConvertName(eventName));
}

void DesignEventWrapper::LogProgressionEvent(ProgressionStatus status, std::string progression) {
    DesignEvents::AddProgressionEvent(status, progression);
    // The prefix and status are joined to the progression before conversion, so the whole name
    // follows one rule: the progression "Level 3:Hard" ends the name as "_Level3_Hard".
    std::string converted = ConvertName("Prog_" + engine::EnumName(status) + "_" + progression);
    LogLine(converted);
    Forward(converted);
}

// From here down the overloads pass their arguments on unchanged: nothing is converted, logged or
// forwarded to the app-event SDK.
void DesignEventWrapper::LogProgressionEvent(ProgressionStatus status, std::string progression,
                                             int value) {
    DesignEvents::AddProgressionEvent(status, progression, value);
}
void DesignEventWrapper::LogProgressionEvent(ProgressionStatus status, std::string progression1,
                                             std::string progression2) {
    DesignEvents::AddProgressionEvent(status, progression1, progression2);
}
void DesignEventWrapper::LogProgressionEvent(ProgressionStatus status, std::string progression1,
                                             std::string progression2, int value) {
    DesignEvents::AddProgressionEvent(status, progression1, progression2, value);
}
void DesignEventWrapper::LogProgressionEvent(ProgressionStatus status, std::string progression1,
                                             std::string progression2, std::string progression3) {
    DesignEvents::AddProgressionEvent(status, progression1, progression2, progression3);
}
void DesignEventWrapper::LogProgressionEvent(ProgressionStatus status, std::string progression1,
                                             std::string progression2, std::string progression3,
                                             int value) {
    DesignEvents::AddProgressionEvent(status, progression1, progression2, progression3, value);
}
