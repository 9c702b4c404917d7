// What a scenario's expressions (`expect`, `wait-until`, `wait-scene`) find in the running world:
// a target read through the reflection registry, a stored value, the run's analytics events, an
// object's activity or text, the active scene, the log. Evaluating reads and never changes the
// world, so the runner may ask again after every frame of a wait.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "apps/dirtbike/ScenarioHooks.h"
#include "apps/dirtbike/Script.h"
#include "engine/core/World.h"
#include "engine/store/Store.h"

namespace dirtbike {

// Whether an expression held, the value it read (null where there was none) and, where it did
// not hold for a reason the value does not show, why.
struct Outcome {
    bool passed = false;
    Json actual;
    std::string note;
};

// `not EXPR` flips what EXPR found and drops its note. Throws ScriptFault for a literal that
// names nothing; a target out of reach is a failed outcome, not a fault.
Outcome Evaluate(const Expr& e, const engine::World& world, const AnalyticsSource& analytics);

// The run's analytics events, oldest first; none without an analytics layer.
std::vector<AnalyticsEvent> RunEvents(const AnalyticsSource& analytics);

// A stored value as expectations compare it and the report lists it.
Json StoredValueJson(const engine::PrefValue& v);

}  // namespace dirtbike
