/*
 * Turns design and progression calls into AnalyticsLog entries. The AddProgressionEvent overloads
 * differ only in how many name parts they take and whether there is a score, and all go through
 * Progression. The initialised flag stands apart: it limits the start message to once until Reset,
 * and the event calls do not read it.
 */
#include "sdk/analytics/DesignEvents.h"

#include <optional>
#include <string>

#include "engine/platform/Debug.h"
#include "sdk/analytics/AnalyticsLog.h"

namespace sdk {
namespace {

bool initialized = false;

// Parts "World1" and "Level3" become "World1:Level3". The colon goes in only once the name has
// text, so empty leading parts leave no separator, while an empty part after that still adds one.
void Progression(ProgressionStatus status, std::initializer_list<std::string_view> names,
                 std::optional<int> score) {
    std::string name;
    for (std::string_view n : names) {
        if (!name.empty()) name.push_back(':');
        name += n;
    }
    std::vector<EventParam> params;
    params.push_back({"status", engine::EnumName(status)});
    // Tests presence and not value, so a score of 0 is recorded too.
    if (score) params.push_back({"score", static_cast<int64_t>(*score)});
    AnalyticsLog::Append("progression", name, std::move(params));
}

}  // namespace

void DesignEvents::Initialize() {
    if (!initialized) engine::Debug::Log("DesignEvents: initialised");
    initialized = true;
}
bool DesignEvents::IsInitialized() {
    return initialized;
}
void DesignEvents::Reset() {
    initialized = false;
}

void DesignEvents::AddDesignEvent(std::string_view eventName) {
    AnalyticsLog::Append("design", eventName);
}
void DesignEvents::AddDesignEvent(std::string_view eventName, float value) {
    // Widening keeps the float's exact value, so 0.5f stays 0.5 but 0.1f is recorded as about
    // 0.100000001.
    AnalyticsLog::Append("design", eventName, {{"value", static_cast<double>(value)}});
}

void DesignEvents::AddProgressionEvent(ProgressionStatus status, std::string_view p1) {
    Progression(status, {p1}, std::nullopt);
}
void DesignEvents::AddProgressionEvent(ProgressionStatus status, std::string_view p1, int score) {
    Progression(status, {p1}, score);
}
void DesignEvents::AddProgressionEvent(ProgressionStatus status, std::string_view p1,
                                       std::string_view p2) {
    Progression(status, {p1, p2}, std::nullopt);
}
void DesignEvents::AddProgressionEvent(ProgressionStatus status, std::string_view p1,
                                       std::string_view p2, int score) {
    Progression(status, {p1, p2}, score);
}
void DesignEvents::AddProgressionEvent(ProgressionStatus status, std::string_view p1,
                                       std::string_view p2, std::string_view p3) {
    Progression(status, {p1, p2, p3}, std::nullopt);
}
void DesignEvents::AddProgressionEvent(ProgressionStatus status, std::string_view p1,
                                       std::string_view p2, std::string_view p3, int score) {
    Progression(status, {p1, p2, p3}, score);
}

}  // namespace sdk
