// `input NAME VALUE` and `autopilot on|off` drive the player's bike through the bike kit's
// on-screen driving handlers, and a replay gives the window's on-screen controls and driving
// record back to it. Built only when sdk_bikekit exists.
#include <nlohmann/json.hpp>

#include "apps/dirtbike/ScenarioHooks.h"
#include "engine/core/World.h"
#include "sdk/bikekit/BikeAutopilot.h"
#include "sdk/bikekit/BikeTouchControls.h"
#include "sdk/bikekit/DriveInput.h"

namespace {

dirtbike::ScenarioHookRegistrar registrar([](dirtbike::ScenarioHooks& h) {
    h.input.set = [](std::string_view name, float value) {
        return sdk::SetDrivingInput(name, value);
    };
    h.input.touch = [](const std::string& control, bool down) {
        sdk::BikeTouchControls* c = engine::FindObjectOfType<sdk::BikeTouchControls>();
        if (!c) return std::string("no on-screen controls in the scene");
        if (down)
            c->PointerDown(control);
        else
            c->PointerUp(control);
        return std::string();
    };
    h.input.drive = [](const engine::Json& record) {
        sdk::DriveInput in;
        std::string err =
            engine::detail::WriteRecord(&in, engine::TypeOf<sdk::DriveInput>(), record, nullptr);
        if (!err.empty()) return "a driving record " + record.dump() + ": " + err;
        // As in the window: without a player's bike yet the record goes nowhere.
        sdk::DrivePlayerBike(in);
        return std::string();
    };
    h.autopilot.setEnabled = [](bool on) { return sdk::BikeAutopilot::Engage(on); };
});

}  // namespace
