// The headless run: the game on fixed 1/60 s frames with a seeded random generator, either driven
// by a scenario script or left to itself, and the JSON report of what happened. Everything here
// runs in-process, so tests drive it directly; main() only parses options and writes files.
//
// Decisions:
// - Store. --data-dir DIR puts the profile below DIR. A scenario without --data-dir gets a fresh
//   temporary data directory, removed when the run ends, so every scenario starts on an empty
//   store and never touches the player's profile; the report shows that directory as
//   "<data-dir>" in log lines so reports stay byte-identical. The game run without a scenario
//   uses the player's profile, as the game itself does. A profile another instance holds is not
//   played on: an error (exit 2), and in a window the "ProfileInUse" scene until it is closed.
//   At the end the store is saved once more; what still cannot be written is reported as
//   "unsaved" with exit status 1.
// - Prelude. `pref` and `start` lines come before every other command except `ads` (which may
//   then decide the start-up scene's ad initialisation) and `set` on class-level state (a static
//   member such as GameConstants.levelToReport, so a script can start any level). These take
//   effect before the start scene loads and wakes; the start scene loads at the first other
//   command.
// - Time. `wait S` runs ceil(S * 60) frames, so at least S seconds pass. `wait-until` and
//   `wait-scene` give up after TIMEOUT seconds of real time (default 10 s, so a time scale of 0
//   cannot hang them); a timeout is a failed expectation and the script goes on. Waits that
//   succeed are recorded as passed expectations too, with the frame at which they held.
// - Quitting. `quit`, or the game calling Application::Quit, runs the quit callbacks, tells every
//   behaviour (OnApplicationQuit), flushes the store and ends the run; expectations after that
//   point did not run and count as failed.
// - --frames N caps a scenario's frames (hitting the cap is an error; default an hour of frames,
//   0: no cap); without a scenario the game runs until it quits or N frames have passed (default
//   3600, one minute; 0: no cap).
// - Screenshots. `screenshot FILE` (and --screenshot FILE with a scenario, once the script has
//   run) pictures the window as it stands; a headless run logs a warning instead, so one script
//   serves both.
// - In-process runs reset the engine's process-wide state, but not the game's class-level state
//   (GameConstants and the like): the binary makes one run per process, tests mind it.
// - Log. --log FILE writes the game's debug lines to FILE, made afresh for the run, and keeps
//   them off the terminal; the report lists them either way.
// - Errors. A script error (bad line, unknown name, a set/call/click on something that is not
//   there) or a content error (reported by the scene layer) stops the run: exit 2.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "apps/dirtbike/ScenarioHooks.h"
#include "engine/core/Reflection.h"

namespace dirtbike {

class InputRecorder;

inline constexpr int kExitPassed = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitError = 2;

inline constexpr float kFrameLength = 1.f / 60.f;
inline constexpr double kDefaultWaitTimeout = 10.0;
inline constexpr long long kDefaultGameFrames = 3600;
// Log lines and analytics events a player's session (a run without a scenario) keeps in memory:
// the last few, so its memory stays flat however long it plays. A scenario run keeps all its
// report lists (engine::Debug::kMaxEntries).
inline constexpr size_t kSessionRecordsKept = 1000;
// A scenario that has run an hour of frames is stuck, not slow.
inline constexpr long long kDefaultScenarioFrames = 60LL * 60 * 60;

// A front end that shows a run (the desktop window): called around every frame. Headless runs
// have none.
struct FramePresenter {
    // Before each frame: read the window's events and input. False once the player closed the
    // window, which quits the game as Application::Quit would.
    std::function<bool()> beforeFrame;
    // The length of the coming frame in seconds (measured in a window, unless a fixed length is
    // wanted, as for screenshots).
    std::function<float()> frameLength;
    // After each frame: draw and play what the frame left.
    std::function<void()> afterFrame;
    // Draws the world as it stands and writes the picture to a PNG file: empty when done, else
    // why not.
    std::function<std::string(const std::filesystem::path& file)> capture;
    // Puts the window's pointer on the middle of the object as last drawn and presses the left
    // button for the coming frame, releasing it on the one after, as a player's click: empty when
    // done, else why not (the object is not drawn).
    std::function<std::string(const engine::GameObject* object)> pointAndClick;
    // With --stats: what drawing cost over the run, as the report lists it under "drawing";
    // unset otherwise.
    std::function<engine::Json()> drawing;
    // While the run's input is recorded (--record-input): where the front end tells what reaches
    // the game without passing through engine::Input (InputReplay.h). Set by the run.
    InputRecorder* recorder = nullptr;
};

struct RunOptions {
    // A scenario file; empty: run the game without a script.
    std::filesystem::path scenario;
    // The script itself, when it does not come from a file (tests); `scenario` then only names it.
    std::optional<std::string> scenarioText;
    std::optional<std::filesystem::path> report;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> contentDir;
    uint64_t seed = 1;
    std::optional<long long> frames;
    bool headless = true;
    // Window options (the desktop front end reads them; headless runs ignore them).
    int width = 1280, height = 720;
    bool fullscreen = false;
    // In the window: a line a second on standard output with what drawing costs.
    bool stats = false;
    // Render --frames N frames, then write the last one to this PNG and end.
    std::optional<std::filesystem::path> screenshot;
    // The game's debug lines go to this file (made afresh) instead of the terminal.
    std::optional<std::filesystem::path> logFile;
    // Make RunResult::playSummary (PlaySummary.h).
    bool summary = false;
    // Write the window's sound mix, as played, to this WAV file (16-bit stereo, 44.1 kHz).
    std::optional<std::filesystem::path> audioOut;
    // Ads drawn as a phone shows them (banners, full-screen interstitials and videos) instead of
    // the desktop's way (no banners, interstitials unseen, videos as a bonus card).
    bool phoneAds = false;
    // The scene a run without a scenario starts in, instead of build index 0.
    std::optional<std::string> startScene;
    // Keep every input of the run in this file (InputRecording.h); a window run then goes on
    // fixed 1/60 s frames too, so that the recording plays back the same.
    std::optional<std::filesystem::path> recordInput;
    // Play this recording back headless, in place of a scenario or the game; the run's seed is
    // the recording's.
    std::optional<std::filesystem::path> replay;
    FramePresenter* presenter = nullptr;

    bool hasScenario() const { return !scenario.empty() || scenarioText.has_value(); }
};

struct RunResult {
    int exitCode = kExitPassed;
    engine::Json report;
    std::string reportText;   // pretty-printed; what --report writes
    std::string summary;      // one line
    std::string playSummary;  // with RunOptions::summary: a few lines for a person
    std::string diagnostics;  // one line per error and failed expectation, FILE:LINE: ...
    // With --record-input or --replay: FinalStateHash of the report (InputRecording.h).
    std::string finalHash;
};

// The content root a run with these options reads: --content-dir, else the one the process
// started with (an earlier run's --content-dir does not carry over).
std::filesystem::path ContentRootOf(const RunOptions& options);

// One whole run. Resets the process-wide engine state it uses (debug log, input, application,
// content root, store), so runs may follow each other in one process.
RunResult RunHeadless(const RunOptions& options, const ScenarioHooks& hooks = RegisteredHooks());

// RunHeadless, then the report to --report (or to stdout for a scenario run without --report or
// --summary), diagnostics and the summary to stderr, the play summary to stdout; a replay prints
// its final state hash alone on stdout, a recording says on stderr where it went and the hash.
// Returns the exit status.
int RunHeadlessAndReport(const RunOptions& options, const ScenarioHooks& hooks = RegisteredHooks());

}  // namespace dirtbike
