// A run's input recorded and played back: what each kind of recorded input means, both ways (how
// a run's input becomes a recorded event, InputRecording.h lists the kinds, and how playing the
// recording gives it to the game again), a run's recording started and saved, and a recording
// read and checked for playing. One file for both ways, so a kind is spelled once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/dirtbike/InputRecording.h"
#include "apps/dirtbike/ScenarioHooks.h"
#include "apps/dirtbike/Script.h"

namespace engine {
class GameObject;
}

namespace dirtbike {

// Everything a recording needs to play the run again starts here: this build, the content's
// hash, the seed, the store as it stands, and from now on every change to engine::Input.
// `source` says what made the run: the scenario's name, "window" or "game".
std::unique_ptr<InputRecorder> StartRecording(uint64_t seed, std::string source);
// The recording ended after `frames` frames and written to `file`: empty, or why not.
std::string FinishRecording(InputRecorder& recorder, long long frames,
                            const std::filesystem::path& file);

// The window's inputs that reach the game beside engine::Input.
void RecordUiPress(InputRecorder& recorder, const engine::GameObject& button);
void RecordAdSkip(InputRecorder& recorder);
void RecordTouch(InputRecorder& recorder, const char* control, bool down);
// The driving record (sdk::DriveInput) as its registered fields write it.
void RecordDrive(InputRecorder& recorder, const engine::Json& record);
void RecordLayout(InputRecorder& recorder, float width, float height);
void RecordClose(InputRecorder& recorder);
// A script command kept if it acts on the game (`spawn`, `set`, `click`, ...), not if it waits
// or looks; keys held, released and tapped reach engine::Input and are kept there, a `mouse`
// click as the window's.
void RecordCommand(InputRecorder& recorder, const Command& command);

// A recording to play back, checked against this build and content, with its script commands
// parsed up front as a scenario's are, one line each, in the order they came.
struct Replay {
    InputRecording recording;
    std::vector<Command> commands;
};
struct ReplayRead {
    std::optional<Replay> replay;
    std::string error;  // when there is none: why, without the file's name in front
};
ReplayRead ReadReplay(const std::filesystem::path& file, const std::filesystem::path& contentRoot);

// The recorded store ([key, kind, value] entries) written back into a fresh store: empty, or why
// not.
std::string RestoreStore(const nlohmann::ordered_json& entries);

// What playing a recording needs from the run it plays in.
struct ReplayRun {
    // A recorded script command, run as the scenario ran it (the prelude's rules included).
    std::function<void(const Command& command)> command;
    // The start scene loaded, if no command has loaded it yet.
    std::function<void()> ensureStarted;
    std::function<void()> step;
    // The UI button at this hierarchy path pressed, as the window's click pressed it.
    std::function<void(const std::string& path)> press;
    // The window closed: the game quits.
    std::function<void()> close;
};

// Every input before the frame it came before, then the frame, up to the recorded end. Throws
// ScriptFault (Script.h) when an input cannot be given: the game went somewhere else.
void PlayReplay(const Replay& replay, const ScenarioHooks& hooks, const ReplayRun& run);

}  // namespace dirtbike
