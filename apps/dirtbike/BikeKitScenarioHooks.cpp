// `input NAME VALUE` and `autopilot on|off` go through the bike kit. Built only when sdk_bikekit
// exists.
#include "apps/dirtbike/ScenarioHooks.h"
#include "sdk/bikekit/BikeAutopilot.h"

namespace {

dirtbike::ScenarioHookRegistrar registrar([](dirtbike::ScenarioHooks& h) {
    h.input.set = [](std::string_view name, float value) { return sdk::SetDrivingInput(name, value); };
    h.autopilot.setEnabled = [](bool on) { return sdk::BikeAutopilot::Engage(on); };
});

}  // namespace
