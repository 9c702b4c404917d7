/*
 * Builds the shared hooks on first call, so static registrars can fill them.
 */
#include "apps/dirtbike/ScenarioHooks.h"

namespace dirtbike {

ScenarioHooks& RegisteredHooks() {
    static ScenarioHooks hooks;
    return hooks;
}

}  // namespace dirtbike
