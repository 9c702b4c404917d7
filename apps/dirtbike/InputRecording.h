// A run's input kept frame by frame, so that the run can be played again headless and end in the
// same state: `dirtbike --record-input FILE` writes one, `dirtbike --replay FILE` plays it.
//
// What is kept is every input as it enters the game, in the order it came: the keys, axes,
// buttons and pointer of engine::Input (the window's keys and gamepad, a scenario's hold, release
// and tap), the window's clicks on the UI and on a covering ad, the on-screen controls pressed and
// let go, the keys and gamepad driving the bike directly, the window being closed, and the
// scenario's commands that act on the game (pref, start, spawn, instantiate, load, set, call,
// click, input, ads, autopilot, quit; waits and expectations are not input). With it the seed, the
// store the run started on, the build's version and a hash of the content: a recording is only
// played by the build and on the content it was made with, because the same input on another game
// ends somewhere else.
//
// The file is text, one record a line, each ending in " ~" and the line's check (FNV-1a, 32 bits,
// eight hex digits, of the text before " ~"), so that a damaged line is found where it is:
//
//   dirtbike-replay 1                 the format and its version (this reader: 1)
//   build 0.1.0                       the version of the build that recorded it
//   content 0123456789abcdef          ContentHash of the content it played on
//   seed 1                            the run's --seed
//   source tests/replays/x.scenario   what was recorded (a scenario, or "window")
//   store [["cash",1,100], ...]       the store at the start: key, kind (1 int, 2 text, 3 float),
//                                     value
//   FRAME KIND [ARGS...]              an input, before frame FRAME (counted from 0) runs; frames
//                                     never go back; ARGS is a JSON array
//   end FRAMES EVENTS                 the frames the run ran and the inputs above: a file
//                                     without it was cut short
//
// Kinds and their arguments: cmd [SCRIPT LINE], key [NAME, DOWN], axis [NAME, VALUE],
// clear-axis [NAME], button [NAME, DOWN], pointer [X, Y], release-all [], ui-press [PATH],
// ad-skip [], touch [CONTROL, DOWN], drive [DRIVE INPUT RECORD], layout [WIDTH, HEIGHT] (the
// window's size the UI is laid out in, when it changes: the pointer is in its pixels), close [].
//
// Errors name the file and the byte where it breaks ("replays/a.replay: byte 312: ...").
#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace dirtbike {

inline constexpr int kRecordingFormat = 1;

struct InputEvent {
    long long frame = 0;
    std::string kind;
    nlohmann::ordered_json args = nlohmann::ordered_json::array();
};

struct InputRecording {
    std::string build;
    std::string content;
    uint64_t seed = 1;
    std::string source;
    nlohmann::ordered_json store = nlohmann::ordered_json::array();
    std::vector<InputEvent> events;
    long long frames = 0;
};

// What decides the game in a content folder: build.json, settings.json and every file below
// scenes/, prefabs/, assets/, rides/ and clips/ (a sound's length times some waits), by path and
// bytes. Level descriptions (levels/) are left out, the scenes made from them are in; so are
// READMEs and anything else. Sixteen hex digits.
std::string ContentHash(const std::filesystem::path& root);

// The state a run ended in, from its report: the frames, the active scene, where every object
// stands (the report's `poses`) and the store. Sixteen hex digits.
std::string FinalStateHash(const nlohmann::ordered_json& report);

std::string WriteRecording(const InputRecording& recording);
// Through FILE.tmp renamed into place. Empty when written, else why not.
std::string SaveRecording(const std::filesystem::path& file, const InputRecording& recording);

struct RecordingRead {
    std::optional<InputRecording> recording;
    std::string error;  // "FILE: byte N: ..." when there is no recording
};
RecordingRead ReadRecording(const std::filesystem::path& file);
// The same from text (tests); `name` stands for the file in messages.
RecordingRead ParseRecording(const std::string& text, const std::string& name);

// Empty when this build on this content may play the recording, else the line saying what
// differs.
std::string RecordingMismatch(const InputRecording& recording, const std::string& name,
                              const std::string& build, const std::string& content);

// Collects a run's input while it runs: the frame the next inputs come before, and the inputs.
class InputRecorder {
  public:
    void SetFrame(long long frame) { frame_ = frame; }
    void Add(std::string kind, nlohmann::ordered_json args = nlohmann::ordered_json::array());
    InputRecording& recording() { return recording_; }

  private:
    long long frame_ = 0;
    InputRecording recording_;
};

}  // namespace dirtbike
