// `input NAME VALUE` and `autopilot on|off` drive the player's bike through the bike kit's
// on-screen driving handlers. Built only when sdk_bikekit exists.
#include "apps/dirtbike/ScenarioHooks.h"
#include "sdk/bikekit/BikeAutopilot.h"

namespace {

dirtbike::ScenarioHookRegistrar registrar([](dirtbike::ScenarioHooks& h) {
    h.input.set = [](std::string_view name, float value) {
        return sdk::SetDrivingInput(name, value);
    };
    h.autopilot.setEnabled = [](bool on) { return sdk::BikeAutopilot::Engage(on); };
});

}  // namespace
