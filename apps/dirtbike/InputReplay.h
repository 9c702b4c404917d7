// What each kind of recorded input means, both ways: how a run's input becomes a recorded event
// (InputRecording.h lists the kinds) and how playing the recording gives it to the game again.
// One file for both, so a kind is spelled once.
#pragma once

#include <functional>
#include <string>

#include "apps/dirtbike/InputRecording.h"
#include "apps/dirtbike/ScenarioHooks.h"

namespace engine {
class GameObject;
}

namespace dirtbike {

// From now on every change to engine::Input is added to `recorder`; Stop ends it.
void RecordEngineInput(InputRecorder& recorder);
void StopRecordingEngineInput();

// The window's inputs that reach the game beside engine::Input.
void RecordUiPress(InputRecorder& recorder, const engine::GameObject& button);
void RecordAdSkip(InputRecorder& recorder);
void RecordTouch(InputRecorder& recorder, const char* control, bool down);
// The driving record (sdk::DriveInput) as its registered fields write it.
void RecordDrive(InputRecorder& recorder, const engine::Json& record);
void RecordLayout(InputRecorder& recorder, float width, float height);
void RecordClose(InputRecorder& recorder);
void RecordCommand(InputRecorder& recorder, const std::string& scriptText);

// The store as it stands, as a recording keeps it ([key, kind, value] entries), and those entries
// written back into a fresh store: empty, or why not.
nlohmann::ordered_json StoreSnapshot();
std::string RestoreStore(const nlohmann::ordered_json& entries);

// What playing a recording needs from the run it plays in.
struct ReplayRun {
    // A recorded script command, run as the scenario ran it (the prelude's rules included).
    std::function<void(const std::string& scriptText)> command;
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
void PlayRecording(const InputRecording& recording, const ScenarioHooks& hooks,
                   const ReplayRun& run);

}  // namespace dirtbike
