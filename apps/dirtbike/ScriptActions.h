// What a script's commands that act on the game do there, each on its own: the runner decides
// when they run (the prelude, between frames) and what comes after (content errors, frames).
// Each throws ScriptFault (Script.h) saying why, named by its command, when it cannot act.
#pragma once

#include <string>

#include "apps/dirtbike/ScenarioHooks.h"
#include "apps/dirtbike/Script.h"
#include "engine/core/World.h"

namespace dirtbike {

// `pref KEY VALUE`: the value stored under its kind (text, a whole number, else a float).
void SetPref(const Command& c);
// `spawn TYPE... [as NAME]`: one object in the active scene with these components.
void Spawn(engine::World& world, const Command& c);
// `set TARGET VALUE`, `call TARGET(ARGS)`: a place the world lacks is a script error here.
void SetOrCall(const Command& c);
// `click PATH`: the first component there with a Press operation pressed; one that is not
// interactable ignores it, as it would the player's, with a line in the log.
void Click(const std::string& path);
// `input NAME VALUE`, `autopilot on|off`, `ads ...`: through the layers that registered them.
void DriveInput(const ScenarioHooks& hooks, const Command& c);
void Autopilot(const ScenarioHooks& hooks, const Command& c);
void Bot(const ScenarioHooks& hooks, const Command& c);
void Ads(const AdsControl& ads, const Command& c);

}  // namespace dirtbike
