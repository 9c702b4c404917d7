/*
 * Records a live run's input and plays a recording back. StartRecording notes the build, content
 * and store and sets an observer that turns engine input changes into events; other inputs come
 * through the small Record functions, and FinishRecording removes the observer and saves. For
 * playback, ReadReplay refuses a file that does not fit and parses its script commands,
 * RestoreStore sets the recorded store, and PlayReplay feeds the events in frame by frame. Apply
 * reads arguments in the order the recording side wrote them, so both must change together.
 */
#include "apps/dirtbike/InputReplay.h"

#include <fmt/format.h>

#include <utility>
#include <variant>

#include "apps/dirtbike/Script.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/scene/Content.h"
#include "engine/store/Prefs.h"
#include "engine/ui/RectTransform.h"

namespace dirtbike {
namespace {

using Change = engine::Input::Change;

// There is no default case: a kind of change without its own case would leave no event and be
// missing from the replay.
void Record(InputRecorder& recorder, const Change& c) {
    switch (c.kind) {
        case Change::Kind::Key:
            recorder.Add("key", {std::string(engine::KeyCodeName(c.key)), c.down});
            break;
        case Change::Kind::Axis:
            recorder.Add("axis", {std::string(c.name), c.value});
            break;
        case Change::Kind::ClearAxis:
            recorder.Add("clear-axis", Json::array({std::string(c.name)}));
            break;
        case Change::Kind::Button:
            recorder.Add("button", {std::string(c.name), c.down});
            break;
        case Change::Kind::Pointer:
            recorder.Add("pointer", {c.x, c.y});
            break;
        case Change::Kind::ReleaseAll:
            recorder.Add("release-all");
            break;
    }
}

// The arguments of one input, checked as they are read.
class Args {
  public:
    explicit Args(const InputEvent& e) : e_(e) {}
    std::string Text(size_t i) const { return Get(i, &Json::is_string).get<std::string>(); }
    bool Flag(size_t i) const { return Get(i, &Json::is_boolean).get<bool>(); }
    float Number(size_t i) const { return Get(i, &Json::is_number).get<float>(); }
    const Json& Object(size_t i) const { return Get(i, &Json::is_object); }

  private:
    // Checks index and type in one place before a value is read. Numbers may be whole or not, but
    // a flag must be true or false, so 1 is refused for it. The message counts arguments from 1.
    const Json& Get(size_t i, bool (Json::*is)() const noexcept) const {
        if (i >= e_.args.size() || !(e_.args[i].*is)())
            throw ScriptFault{fmt::format("{} {}: argument {} is missing or of the wrong kind",
                                          e_.kind, e_.args.dump(), i + 1)};
        return e_.args[i];
    }
    const InputEvent& e_;
};

engine::KeyCode Key(const std::string& name) {
    std::optional<engine::KeyCode> key = engine::KeyCodeFromName(name);
    if (!key) throw ScriptFault{"key: no key is called \"" + name + "\""};
    return *key;
}

// An empty hook and a hook that returns a message both end in a ScriptFault. The hook runs before
// Need returns, so callers may capture locals by reference.
void Need(const std::function<std::string()>& hook, const char* what) {
    if (!hook)
        throw ScriptFault{fmt::format("{}: the layer that takes it is not in this build", what)};
    std::string err = hook();
    if (!err.empty()) throw ScriptFault{fmt::format("{}: {}", what, err)};
}

// Every input but a script command, which the replay hands out in order itself.
void Apply(const InputEvent& e, const ScenarioHooks& hooks, const ReplayRun& run) {
    Args a(e);
    const std::string& k = e.kind;
    run.ensureStarted();
    if (k == "key") {
        engine::Input::SetKey(Key(a.Text(0)), a.Flag(1));
    } else if (k == "axis") {
        engine::Input::SetAxis(a.Text(0), a.Number(1));
    } else if (k == "clear-axis") {
        engine::Input::ClearAxis(a.Text(0));
    } else if (k == "button") {
        engine::Input::SetButton(a.Text(0), a.Flag(1));
    } else if (k == "pointer") {
        engine::Input::SetMousePosition(a.Number(0), a.Number(1));
    } else if (k == "release-all") {
        engine::Input::ReleaseAll();
    } else if (k == "ui-press") {
        run.press(a.Text(0));
    } else if (k == "ad-skip") {
        // The hook is tested before it is wrapped: a lambda around an empty function would itself
        // count as present, and Need could not tell that the layer is absent.
        Need(hooks.ads.skipCurrentAd ? [&] { return hooks.ads.skipCurrentAd(); }
                                     : std::function<std::string()>(),
             "ad-skip");
    } else if (k == "touch") {
        std::string control = a.Text(0);
        bool down = a.Flag(1);
        Need(hooks.input.touch ? [&] { return hooks.input.touch(control, down); }
                               : std::function<std::string()>(),
             "touch");
    } else if (k == "drive") {
        const Json& record = a.Object(0);
        Need(hooks.input.drive ? [&] { return hooks.input.drive(record); }
                               : std::function<std::string()>(),
             "drive");
    } else if (k == "layout") {
        engine::RectTransform::rootSize = {a.Number(0), a.Number(1)};
    } else if (k == "close") {
        run.close();
    } else {
        throw ScriptFault{"an unknown kind of input \"" + k + "\""};
    }
}

// What a script does to the game, as opposed to waiting and looking.
bool ActsOnTheGame(Command::Kind k) {
    using K = Command::Kind;
    // Asked on both sides: RecordCommand keeps only these commands and ParseRecordedCommand
    // refuses others. A new command that changes the game must be listed, or recordings will
    // silently lack it.
    return k == K::Pref || k == K::Start || k == K::Spawn || k == K::Instantiate || k == K::Load ||
           k == K::Set || k == K::Call || k == K::Click || k == K::Input || k == K::Ads ||
           k == K::Autopilot || k == K::Bot || k == K::Quit;
}

// The store as it stands, as a recording keeps it: [key, kind, value] entries.
Json StoreSnapshot() {
    Json entries = Json::array();
    for (const engine::PrefEntry& p : engine::Prefs::AllKeys()) {
        Json value = std::visit([](const auto& v) { return Json(v); }, p.value);
        entries.push_back({p.key, static_cast<int>(engine::KindOf(p.value)), value});
    }
    return entries;
}

// A recorded script command parsed as a scenario's line: empty, or why it cannot be replayed.
std::string ParseRecordedCommand(const InputEvent& e, const std::string& name,
                                 std::vector<Command>& into) {
    std::string text =
        e.args.size() == 1 && e.args[0].is_string() ? e.args[0].get<std::string>() : std::string();
    // Exactly one command per event is required, because PlayReplay pairs events and commands by
    // count alone.
    Script one = ParseScript(text, name);
    std::string why = !one.errors.empty() ? one.errors.front().message
                      : one.commands.size() != 1 || !ActsOnTheGame(one.commands[0].kind)
                          ? "not one command that acts on the game"
                          : std::string();
    if (!why.empty())
        return fmt::format("frame {}: the recorded command {}: {}", e.frame, e.args.dump(), why);
    into.push_back(std::move(one.commands[0]));
    return {};
}

}  // namespace

std::unique_ptr<InputRecorder> StartRecording(uint64_t seed, std::string source) {
    auto recorder = std::make_unique<InputRecorder>();
    InputRecording& r = recorder->recording();
    r.build = DIRTBIKE_VERSION;
    r.content = ContentHash(engine::Content::Root());
    r.seed = seed;
    r.source = std::move(source);
    // The store is copied here, so StartRecording must be called before the run changes it.
    r.store = StoreSnapshot();
    // The observer refers to the recorder itself, not to the pointer, so returning the unique_ptr
    // does not disturb it. The recorder must live until FinishRecording clears the observer.
    engine::Input::SetObserver([&to = *recorder](const Change& c) { Record(to, c); });
    return recorder;
}

// The frame count comes from the caller, as the recorder does not count steps; below the last
// event's frame, the file would be refused on reading. The observer goes first, so it is gone even
// when saving fails.
std::string FinishRecording(InputRecorder& recorder, long long frames,
                            const std::filesystem::path& file) {
    engine::Input::SetObserver({});
    recorder.recording().frames = frames;
    return SaveRecording(file, recorder.recording());
}

void RecordUiPress(InputRecorder& recorder, const engine::GameObject& button) {
    recorder.Add("ui-press", Json::array({button.Path()}));
}
void RecordAdSkip(InputRecorder& recorder) {
    recorder.Add("ad-skip");
}
void RecordTouch(InputRecorder& recorder, const char* control, bool down) {
    recorder.Add("touch", {std::string(control), down});
}
void RecordDrive(InputRecorder& recorder, const Json& record) {
    // Json::array is spelled out because braces around a single Json value can be taken as that
    // value itself, and an event's arguments must be an array.
    recorder.Add("drive", Json::array({record}));
}
void RecordLayout(InputRecorder& recorder, float width, float height) {
    recorder.Add("layout", {width, height});
}
void RecordClose(InputRecorder& recorder) {
    recorder.Add("close");
}
void RecordCommand(InputRecorder& recorder, const Command& command) {
    if (ActsOnTheGame(command.kind)) recorder.Add("cmd", Json::array({command.text}));
}

ReplayRead ReadReplay(const std::filesystem::path& file, const std::filesystem::path& contentRoot) {
    const std::string name = file.string();
    // The run's report names the file already.
    auto refuse = [&](const std::string& why) {
        // Cuts a leading file name: "a.replay: byte 312: ..." becomes "byte 312: ...".
        std::string named = name + ": ";
        return ReplayRead{std::nullopt, why.rfind(named, 0) == 0 ? why.substr(named.size()) : why};
    };
    RecordingRead read = ReadRecording(file);
    if (!read.recording) return refuse(read.error);
    std::string differs =
        RecordingMismatch(*read.recording, name, DIRTBIKE_VERSION, ContentHash(contentRoot));
    if (!differs.empty()) return refuse(differs);
    Replay replay{std::move(*read.recording), {}};
    // Parsing all commands before anything plays lets a bad one refuse the replay instead of
    // stopping it midway.
    for (const InputEvent& e : replay.recording.events) {
        if (e.kind != "cmd") continue;
        std::string why = ParseRecordedCommand(e, name, replay.commands);
        if (!why.empty()) return ReplayRead{std::nullopt, why};
    }
    return ReplayRead{std::move(replay), {}};
}

// Only sets keys, so those not in the recording stay as they are. It stops at the first malformed
// entry with the earlier ones already set, so a non-empty result means the store is incomplete.
std::string RestoreStore(const Json& entries) {
    using engine::PrefKind;
    for (const Json& e : entries) {
        bool ok = e.is_array() && e.size() == 3 && e[0].is_string() && e[1].is_number_integer();
        int kind = ok ? e[1].get<int>() : 0;
        std::string key = ok ? e[0].get<std::string>() : std::string();
        if (kind == static_cast<int>(PrefKind::Int) && e[2].is_number_integer())
            engine::Prefs::SetInt(key, e[2].get<int>());
        else if (kind == static_cast<int>(PrefKind::Text) && e[2].is_string())
            engine::Prefs::SetString(key, e[2].get<std::string>());
        else if (kind == static_cast<int>(PrefKind::Float) && e[2].is_number())
            engine::Prefs::SetFloat(key, e[2].get<float>());
        else
            return "the recorded store holds an entry that is not [key, kind, value]: " + e.dump();
    }
    return {};
}

// A frame's inputs go in before its step, and the end is tested between the two. With frames = 2
// and inputs at 0 and 2, the first goes in, two steps run, and the second goes in without a third
// step. Inputs must be sorted by frame: the inner loop waits for an exact match, so a late one
// would hold back all after it.
void PlayReplay(const Replay& replay, const ScenarioHooks& hooks, const ReplayRun& run) {
    const std::vector<InputEvent>& events = replay.recording.events;
    size_t next = 0;
    size_t nextCommand = 0;
    for (long long frame = 0;; ++frame) {
        for (; next < events.size() && events[next].frame == frame; ++next) {
            if (events[next].kind == "cmd")
                run.command(replay.commands.at(nextCommand++));
            else
                Apply(events[next], hooks, run);
        }
        if (frame >= replay.recording.frames) break;
        // A frame may have no inputs, so the step cannot count on Apply having made this call.
        run.ensureStarted();
        run.step();
    }
}

}  // namespace dirtbike
