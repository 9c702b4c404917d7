/*
 * Carries out single parsed script commands: storing a preference, building an object, writing or
 * calling a reflected target, pressing a button, and driving the input, autopilot, bot and ad
 * hooks. Each function reads the Command fields its kind uses and keeps no state of its own
 * between calls. A failure found here leaves as a ScriptFault whose text starts with the command
 * word. The code indexes arguments and dereferences type lookups directly, so it relies on
 * commands having passed ParseScript's checks first.
 */
#include "apps/dirtbike/ScriptActions.h"

#include <cstdint>

#include "apps/dirtbike/Resolve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Debug.h"
#include "engine/store/Prefs.h"

namespace dirtbike {

// The JSON type of the value picks the store: text goes to SetString, a whole number to SetInt,
// the rest to SetFloat. So 3 is kept as an integer, while 3.5 is kept as a float.
void SetPref(const Command& c) {
    const Json& v = c.args[0].plain;
    if (v.is_string())
        engine::Prefs::SetString(c.name, v.get<std::string>());
    else if (v.is_number_integer()) {
        long long n = v.get<long long>();
        // The number is read as 64 bits so that the range can be tested before the cast to int:
        // 2147483647 is stored, 2147483648 stops with a fault.
        if (n < INT32_MIN || n > INT32_MAX)
            throw ScriptFault{"pref: " + std::to_string(n) + " does not fit a stored integer"};
        engine::Prefs::SetInt(c.name, static_cast<int>(n));
    } else
        engine::Prefs::SetFloat(c.name, v.get<float>());
}

// The object takes the alias as its name when there is one, else the command's name. Components
// are added in the order written, and the first that cannot be added ends the command.
void Spawn(engine::World& world, const Command& c) {
    engine::GameObject* go =
        world.CreateGameObject(c.alias.empty() ? c.name : c.alias, world.activeScene());
    for (const std::string& name : c.types)
        if (!go->AddComponent(*engine::TypeRegistry::Find(name)))
            throw ScriptFault{"spawn: " + name + " could not be added"};
}

void SetOrCall(const Command& c) {
    bool set = c.kind == Command::Kind::Set;
    try {
        if (set)
            WriteTarget(c.target, c.args[0]);
        else
            CallTarget(c.target);
    } catch (const Unreachable& u) {
        // Unreachable carries only the reason, so the command word and the target as written are
        // put in front of it here.
        throw ScriptFault{(set ? "set " : "call ") + c.target.source + ": " + u.why};
    }
}

// Presses only the first live component that has a Press operation, in component order; later ones
// are not tried.
void Click(const std::string& path) {
    engine::GameObject* go = FindByPath(path);
    if (!go) throw ScriptFault{"click: no object at \"" + path + "\""};
    if (!go->activeInHierarchy()) throw ScriptFault{"click: " + go->Path() + " is inactive"};
    for (const auto& comp : go->components()) {
        if (comp->isDestroyed()) continue;
        const engine::OpInfo* op = comp->GetType().FindOp("Press");
        if (!op) continue;
        // The invoke below passes null for the arguments, which fits only an operation without
        // parameters.
        if (!op->params.empty())
            throw ScriptFault{"click: " + comp->GetType().name + ".Press takes arguments"};
        Json result;
        std::string err =
            op->invoke(static_cast<engine::Object*>(comp.get()), nullptr, nullptr, result);
        if (!err.empty()) throw ScriptFault{"click " + path + ": " + err};
        // A button that is not interactable ignores the click, as it would the player's; the
        // log says so, so that a script waiting on its effect is easy to understand.
        if (result.is_boolean() && !result.get<bool>())
            engine::Debug::LogWarning("click " + go->Path() + ": " + comp->GetType().name +
                                      " ignored the press");
        return;
    }
    throw ScriptFault{"click: nothing at " + go->Path() +
                      " can be pressed (no component with a Press operation)"};
}

void DriveInput(const ScenarioHooks& hooks, const Command& c) {
    if (!hooks.input.set)
        throw ScriptFault{
            "input: no driving input is registered (the bike kit layer is missing from "
            "this build)"};
    // The hooks report failure through the returned string; an empty one means success.
    std::string err = hooks.input.set(c.name, c.args[0].plain.get<float>());
    if (!err.empty()) throw ScriptFault{"input " + c.name + ": " + err};
}

void Autopilot(const ScenarioHooks& hooks, const Command& c) {
    if (!hooks.autopilot.setEnabled)
        throw ScriptFault{
            "autopilot: no autopilot is registered (the bike autopilot layer is missing from "
            "this build)"};
    std::string err = hooks.autopilot.setEnabled(c.option == "on");
    if (!err.empty()) throw ScriptFault{"autopilot " + c.option + ": " + err};
}

void Bot(const ScenarioHooks& hooks, const Command& c) {
    if (!hooks.bot.setEnabled)
        throw ScriptFault{
            "bot: no bot is registered (the game's bot layer is missing from this build)"};
    // The recklessness and seed are passed for "off" too, where they hold their defaults of 0.5
    // and 1 unless the command set them.
    std::string err = hooks.bot.setEnabled(c.option == "on", static_cast<float>(c.reckless),
                                           static_cast<int>(c.seed));
    if (!err.empty()) throw ScriptFault{"bot " + c.option + ": " + err};
}

// Each setter is tested just before its use, so a layer that registers only some of them still
// serves those subjects.
void Ads(const AdsControl& ads, const Command& c) {
    const char* missing =
        "ads: no ad layer is registered (the ad mediation stand-in is missing from this build)";
    if (c.name == "rewarded") {
        if (!ads.setRewardedAvailable) throw ScriptFault{missing};
        ads.setRewardedAvailable(c.option == "available");
    } else if (c.name == "next-video") {
        if (!ads.setNextVideo) throw ScriptFault{missing};
        // Any option other than "complete" or "skip" counts as Fail.
        ads.setNextVideo(c.option == "complete" ? AdVideoOutcome::Complete
                         : c.option == "skip"   ? AdVideoOutcome::Skip
                                                : AdVideoOutcome::Fail);
    } else {
        if (!ads.setInitOutcome) throw ScriptFault{missing};
        ads.setInitOutcome(c.option == "success");
    }
}

}  // namespace dirtbike
