// The runner's seam to layers it must not know: the ad mediation stand-in, the analytics stand-in,
// the bike kit's on-screen driving input, the bike autopilot, the game's bot and the game's own
// standing. Each
// layer fills its slots from a small wiring file in apps/dirtbike that it adds to dirtbike_runner's
// sources when its target exists, e.g.
//
//   // apps/dirtbike/AdsScenarioHooks.cpp
//   static dirtbike::ScenarioHookRegistrar registrar([](dirtbike::ScenarioHooks& h) {
//       h.ads.setRewardedAvailable = [](bool on) { ... };
//       h.ads.setNextVideo = [](dirtbike::AdVideoOutcome o) { ... };
//       h.ads.setInitOutcome = [](bool succeeds) { ... };
//   });
//
// A slot left empty makes the command that needs it a script error naming the missing layer;
// with no analytics source, `event` expectations see no events and the report lists none.
#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflection.h"

namespace dirtbike {

enum class AdVideoOutcome { Complete, Skip, Fail };

// `ads rewarded available|unavailable`, `ads next-video complete|skip|fail`,
// `ads init success|silent`.
struct AdsControl {
    std::function<void(bool available)> setRewardedAvailable;
    // The fate of the next video that is shown.
    std::function<void(AdVideoOutcome outcome)> setNextVideo;
    // success: initialisation reports back; silent: it never answers.
    std::function<void(bool succeeds)> setInitOutcome;
    // A recorded click on a covering ad's skip button (InputReplay.h): empty, or why not.
    std::function<std::string()> skipCurrentAd;
};

// `autopilot on|off`: a driver that rides the player's bike along the track.
struct AutopilotControl {
    // Empty string when done, else why not (no player's bike yet, ...): a script error.
    std::function<std::string(bool on)> setEnabled;
};

// `bot on [SETTING [SEED]]|off`: a driver that plays the race's objective on the player's bike.
struct BotControl {
    // Empty string when done, else why not: a script error.
    std::function<std::string(bool on, float reckless, int seed)> setEnabled;
};

// `input NAME VALUE` with NAME a field of the registered DriveInput record.
struct DrivingInput {
    // Empty string when done, else why not: a script error.
    std::function<std::string(std::string_view name, float value)> set;
    // Recorded window input (InputReplay.h), each empty when done, else why not: an on-screen
    // control pressed or let go by name, and a whole driving record given to the player's bike
    // (its registered fields as JSON).
    std::function<std::string(const std::string& control, bool down)> touch;
    std::function<std::string(const engine::Json& record)> drive;
};

struct AnalyticsEvent {
    std::string name;
    int frame = 0;                  // Time::frameCount when it was logged
    engine::Json fields = nullptr;  // extra data the SDK keeps with it (null: none)
};

// Every analytics event of the current run, oldest first.
struct AnalyticsSource {
    std::function<std::vector<AnalyticsEvent>()> events;
};

// The player's standing as stored, for the play summary (PlaySummary.h).
struct Standing {
    int cash = 0;
    int gold = 0;
    int openLevels = 0;
};

// The race last played in this run, as the game recorded it.
struct RaceFacts {
    int region = 0;  // from 1, as the player reads it
    int level = 0;   // within the region, from 1
    bool won = false;
    float time = 0;  // the race clock at the finish, in seconds (won only)
    int stars = 0;
    int cash = 0;  // what the win paid
    int gold = 0;
};

// What the game tells the play summary. Built only when the game's state and race layers exist.
struct PlayFacts {
    std::function<Standing()> standing;
    std::function<std::optional<RaceFacts>()> lastRace;
    // Called at the run's start: no race has been played in it yet.
    std::function<void()> forgetLastRace;
};

struct ScenarioHooks {
    AdsControl ads;
    AutopilotControl autopilot;
    BotControl bot;
    DrivingInput input;
    AnalyticsSource analytics;
    PlayFacts play;
    // Each runs once per run, after the world and the store exist and before the first scene
    // loads, so a layer can forget what the previous in-process run left behind and take the
    // run's seed (--seed) for its own random draws.
    std::vector<std::function<void(uint64_t seed)>> onRunStart;
    // Each is told, at the start of a run, how many records (log lines, events) a layer should
    // keep in memory: all a scenario's report lists, or a player's session's last few.
    std::vector<std::function<void(size_t kept)>> keepInMemory;
    // Each runs once the report is made, before the world goes and the run's temporary data
    // directory is removed: close what lives in the profile.
    std::vector<std::function<void()>> onRunEnd;
};

// The process-wide hooks the dirtbike binary runs with, filled by the registrars.
ScenarioHooks& RegisteredHooks();

struct ScenarioHookRegistrar {
    explicit ScenarioHookRegistrar(const std::function<void(ScenarioHooks&)>& fill) {
        fill(RegisteredHooks());
    }
};

}  // namespace dirtbike
