/*
 * Passes app and screen events to AnalyticsLog and runs dependency checks whose answers arrive
 * later. Events go through Record, which looks at the collection switch first. A check starts a
 * background task and queues its future with the continuation; DeliverPending then collects the
 * queue in the order the checks were started.
 */
#include "sdk/analytics/AppEvents.h"

#include <future>
#include <string>
#include <vector>

#include "engine/core/FrameEndPump.h"
#include "engine/platform/Debug.h"
#include "sdk/analytics/AnalyticsLog.h"

namespace sdk {
namespace {

struct Check {
    std::future<DependencyStatus> result;
    std::function<void(DependencyStatus)> continuation;
};

struct State {
    bool collection = true;
    DependencyStatus dependencyResult = DependencyStatus::Available;
    std::vector<Check> pending;
};
State& state() {
    static State s;
    return s;
}

// The switch is read at the moment of the call: events dropped while it is off are not held back
// for later.
void Record(std::string_view kind, std::string_view name, std::vector<EventParam> params = {}) {
    if (!state().collection) return;
    AnalyticsLog::Append(kind, name, std::move(params));
}

}  // namespace

void AppEvents::LogEvent(std::string_view name) {
    Record("app", name);
}

void AppEvents::LogEvent(std::string_view name, std::string_view parameterName,
                         int parameterValue) {
    Record("app", name, {{std::string(parameterName), static_cast<int64_t>(parameterValue)}});
}

void AppEvents::LogLoginEvent() {
    Record("app", kLoginEvent);
}

void AppEvents::SetAnalyticsCollectionEnabled(bool enabled) {
    state().collection = enabled;
}
bool AppEvents::IsCollectionEnabled() {
    return state().collection;
}

void AppEvents::SetCurrentScreen(std::string_view screenName, std::string_view screenClass) {
    std::vector<EventParam> params;
    if (!screenClass.empty()) params.push_back({"screenClass", std::string(screenClass)});
    Record("screen", screenName, std::move(params));
}

void AppEvents::ResetAnalyticsData() {
    engine::Debug::Log("AppEvents: analytics data reset");
}

void AppEvents::CheckAndFixDependencies(std::function<void(DependencyStatus)> continuation) {
    // Copied before the task starts, so the task touches no shared state and a later
    // SetDependencyResult affects only later checks.
    DependencyStatus found = state().dependencyResult;
    Check c;
    c.result = std::async(std::launch::async, [found] { return found; });
    c.continuation = std::move(continuation);
    state().pending.push_back(std::move(c));
    // Continuations of background work run on the main thread, at the end of a frame.
    engine::FrameEndPump::Ensure("AnalyticsEvents", [](float) { AppEvents::DeliverPending(); });
}

void AppEvents::SetDependencyResult(DependencyStatus status) {
    state().dependencyResult = status;
}

void AppEvents::DeliverPending() {
    std::vector<Check> now;
    // Emptying the queue first lets a continuation start another check without changing the list
    // being walked. If the first of two starts a third, the third waits for the next delivery.
    now.swap(state().pending);
    for (Check& c : now) {
        DependencyStatus status = c.result.get();
        if (c.continuation) c.continuation(status);
    }
}

size_t AppEvents::pendingChecks() {
    return state().pending.size();
}

// Waits for running tasks, then drops their continuations uncalled.
void AppEvents::Reset() {
    for (Check& c : state().pending)
        if (c.result.valid()) c.result.wait();
    state() = State{};
}

}  // namespace sdk
