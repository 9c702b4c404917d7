#include "apps/dirtbike/Runner.h"

#include <fmt/format.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "apps/dirtbike/Evaluate.h"
#include "apps/dirtbike/InputReplay.h"
#include "apps/dirtbike/PlaySummary.h"
#include "apps/dirtbike/Report.h"
#include "apps/dirtbike/Resolve.h"
#include "apps/dirtbike/Script.h"
#include "apps/dirtbike/ScriptActions.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Input.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlayerSettings.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/Content.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Prefs.h"

namespace dirtbike {
namespace {

namespace fs = std::filesystem;
using engine::Debug;

// Ends the run early (quit, error, frame cap); what happened is already recorded.
struct StopRun {};

const char* const kEmptySceneName = "Empty";
// What a window shows when another instance of the game holds the profile.
const char* const kProfileInUseScene = "ProfileInUse";

// The content root the process started with: runs without --content-dir go back to it.
const fs::path& InitialContentRoot() {
    // Takes its value on the first call, so that call has to come before the first
    // Content::SetRoot.
    static const fs::path root = engine::Content::Root();
    return root;
}

}  // namespace

fs::path ContentRootOf(const RunOptions& options) {
    return options.contentDir ? *options.contentDir : InitialContentRoot();
}

namespace {

std::optional<fs::path> MakeTempDataDir(std::string& error) {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "dirtbike-scenario-XXXXXX").string();
    // mkdtemp replaces the X's in place, so `pattern` must be writable and afterwards holds the
    // real name of the directory.
    if (!mkdtemp(pattern.data())) {
        error = "cannot create a temporary data directory in " + base.string();
        return std::nullopt;
    }
    return fs::path(pattern);
}

class Run {
  public:
    Run(const RunOptions& o, const ScenarioHooks& h)
        : opt_(o),
          hooks_(h),
          scenarioName_(ScenarioName(o)),
          report_(scenarioName_),
          seed_(o.seed) {}

    RunResult Execute() {
        try {
            if (opt_.replay)
                LoadReplay();
            else if (opt_.hasScenario())
                LoadScript();
            SetUp();
            if (replay_)
                RunReplay();
            else if (opt_.hasScenario())
                RunScript();
            else
                RunGame();
        } catch (const StopRun&) {
        }
        // --screenshot with a scenario pictures where the script left the game.
        if (opt_.hasScenario() && opt_.screenshot && world_ && !report_.hasErrors()) {
            try {
                Screenshot(*opt_.screenshot);
            } catch (const ScriptFault& f) {
                Error(0, f.message);
            }
        }
        RunResult r = Finish();
        TearDown();
        return r;
    }

  private:
    // How messages name the script: its file, "(script)" for a text of its own, empty without.
    static std::string ScenarioName(const RunOptions& o) {
        if (o.replay) return o.replay->string();
        std::string name = o.scenario.string();
        if (name.empty() && o.hasScenario()) name = "(script)";
        return name;
    }

    // ---- set-up and tear-down ---------------------------------------------------------------

    void LoadScript() {
        std::string text;
        // A script given as text wins over a file.
        if (opt_.scenarioText) {
            text = *opt_.scenarioText;
        } else {
            std::error_code ec;
            // Asked separately because on Linux a directory can be opened like a file and fails
            // only when it is read.
            bool directory = fs::is_directory(opt_.scenario, ec);
            std::ifstream in(opt_.scenario, std::ios::binary);
            if (directory || !in) {
                Error(0, "cannot read the scenario file " + opt_.scenario.string() +
                             (directory ? " (it is a directory)" : ""));
                throw StopRun{};
            }
            std::ostringstream ss;
            ss << in.rdbuf();
            text = ss.str();
            if (in.bad()) {
                Error(0, "cannot read the scenario file " + opt_.scenario.string());
                throw StopRun{};
            }
        }
        // Mistakes gather in `script_.errors` instead of stopping at the first, so the order
        // checks below add theirs and all are reported together.
        script_ = ParseScript(text, scenarioName_);
        // Seeding the store and choosing the start scene only make sense before the first frame.
        bool prelude = true;
        bool started = false;
        for (const Command& c : script_.commands) {
            bool setup = c.kind == Command::Kind::Pref || c.kind == Command::Kind::Start;
            // `ads`, `pref`, `start`, `wait` is a valid order; with `wait` before `pref`, the
            // `wait` ends the prelude and the `pref` becomes an error.
            if (setup && !prelude)
                script_.errors.push_back(
                    {c.line, std::string(c.kind == Command::Kind::Pref ? "pref" : "start") +
                                 " must come before every command but ads"});
            if (c.kind == Command::Kind::Start) {
                if (started)
                    script_.errors.push_back({c.line, "start: the start scene is already chosen"});
                started = true;
            }
            if (!setup && !PreludeCommand(c)) prelude = false;
        }
        // The order errors were appended after the parse errors, so sorting brings them into line
        // order. Being stable, it leaves the parse error first when a line has both.
        std::stable_sort(
            script_.errors.begin(), script_.errors.end(),
            [](const ScriptError& a, const ScriptError& b) { return a.line < b.line; });
        for (const ScriptError& e : script_.errors) Error(e.line, e.message);
        if (!script_.errors.empty()) throw StopRun{};
    }

    // The recording read and checked against this build and content (InputReplay.h).
    void LoadReplay() {
        ReplayRead read = ReadReplay(*opt_.replay, ContentRootOf(opt_));
        if (!read.replay) {
            report_.Error(0, read.error);
            throw StopRun{};
        }
        replay_ = std::move(read.replay);
        seed_ = replay_->recording.seed;
    }

    // Commands that may run before the start scene loads without loading it: `ads` (deciding the
    // start-up scene's ad initialisation) and `set` on class-level state (the level to start).
    static bool PreludeCommand(const Command& c) {
        // LoadScript's order check and RunScript's delayed start both use this test and have to
        // agree. Otherwise a `pref` could pass the check and still reach Execute after the start,
        // where it does nothing.
        return c.kind == Command::Kind::Ads ||
               (c.kind == Command::Kind::Set && StartsClassLevel(c.target));
    }

    void SetUp() {
        Debug::Clear();
        OpenLog();
        Debug::SetFrameSource([] { return engine::Time::frameCount; });
        engine::ContentErrors::Clear();
        contentHandler_ = engine::ContentErrors::AddHandler(
            [this](const engine::ContentError& e) { pendingContent_.push_back(e.ToString()); });
        engine::Application::Reset();
        // Links open in the system's browser only when a player sits at a window.
        engine::Application::SetHeadless(opt_.headless || !opt_.presenter);
        engine::Input::Reset();
        engine::Random::InitState(seed_);

        engine::Content::SetRoot(ContentRootOf(opt_));
        CheckContentRoot();

        std::optional<fs::path> dataDir = opt_.dataDir;
        if (!dataDir && (opt_.hasScenario() || replay_)) {
            std::string err;
            tempDir_ = MakeTempDataDir(err);
            if (!tempDir_) {
                Error(0, err);
                throw StopRun{};
            }
            dataDir = tempDir_;
        }
        engine::Paths::SetDataDir(dataDir ? *dataDir : fs::path());
        engine::Prefs::OpenReport profile = engine::Prefs::OpenDefault();

        world_ = std::make_unique<engine::World>();
        for (const auto& f : hooks_.onRunStart) f(seed_);
        if (profile.inUse) RefuseProfileInUse(profile.path);
        if (replay_) {
            std::string err = RestoreStore(replay_->recording.store);
            if (!err.empty()) {
                Error(0, err);
                throw StopRun{};
            }
        }
        if (opt_.recordInput) StartRecording();
        KeepInMemory(opt_.hasScenario() ? Debug::kMaxEntries : kSessionRecordsKept);
        if (opt_.summary) {
            summary_ = std::make_unique<PlaySummary>(hooks_);
            if (hooks_.play.forgetLastRace) hooks_.play.forgetLastRace();
        }
    }

    void StartRecording() {
        recorder_ = dirtbike::StartRecording(
            seed_,
            opt_.hasScenario() ? scenarioName_ : std::string(opt_.presenter ? "window" : "game"));
        if (opt_.presenter) opt_.presenter->recorder = recorder_.get();
    }

    void StopRecording() {
        if (!recorder_) return;
        if (opt_.presenter) opt_.presenter->recorder = nullptr;
        std::string err = FinishRecording(*recorder_, frames_, *opt_.recordInput);
        if (!err.empty()) Error(0, err);
        recorder_.reset();
    }

    void KeepInMemory(size_t kept) {
        Debug::SetKept(kept);
        for (const auto& f : hooks_.keepInMemory) f(kept);
    }

    // Another instance of the game plays on this profile: a second one would buy and win with the
    // same cash and one of them would lose what it saved, so this one does not start. A window
    // shows why until the player closes it; the run ends with exit status 2 either way.
    [[noreturn]] void RefuseProfileInUse(const fs::path& profile) {
        Error(0, profile.string() +
                     " is in use by another instance of the game: play on there, this one does "
                     "not start");
        if (opt_.presenter) {
            engine::SceneManager::LoadScene(kProfileInUseScene);
            engine::SceneManager::ProcessPendingLoads();
            CheckContent();
            long long cap = opt_.hasScenario() ? 0 : opt_.frames.value_or(0);
            while (cap <= 0 || frames_ < cap) Step();
        }
        throw StopRun{};
    }

    // Without its content directory the game has nothing to show: an error, not an empty scene.
    void CheckContentRoot() {
        const fs::path& root = engine::Content::Root();
        std::error_code ec;
        if (fs::is_directory(root, ec)) return;
        bool there = fs::exists(root, ec);
        Error(0, "the content directory " + root.string() +
                     (there ? " is not a directory" : " does not exist"));
        throw StopRun{};
    }

    // The debug lines to their own file, made afresh, and off the terminal; a file that cannot be
    // written leaves them on the terminal, so none is lost.
    void OpenLog() {
        if (!opt_.logFile) return;
        std::ofstream fresh(*opt_.logFile, std::ios::trunc);
        if (!fresh) {
            Debug::LogWarning("cannot write the log file " + opt_.logFile->string() +
                              "; the debug lines stay on the terminal");
            return;
        }
        fresh.close();
        logging_ = true;
        echoWas_ = Debug::Echo();
        Debug::SetEcho(false);
        Debug::SetLogFile(*opt_.logFile);
    }

    void TearDown() {
        if (world_)
            for (const auto& f : hooks_.onRunEnd) f();
        summary_.reset();
        world_.reset();
        KeepInMemory(Debug::kMaxEntries);
        engine::Prefs::Reset();
        engine::Application::Reset();
        engine::Input::Reset();
        engine::PlayerSettings::Reset();
        engine::ContentErrors::RemoveHandler(contentHandler_);
        engine::Paths::SetDataDir(fs::path());
        if (logging_) {
            Debug::SetLogFile({});
            Debug::SetEcho(echoWas_);
        }
        if (tempDir_) {
            std::error_code ec;
            fs::remove_all(*tempDir_, ec);
        }
    }

    // The store seeded, then the start scene: `start NAME`, else build index 0, else an empty
    // scene while the build list has none.
    void StartGame(const std::string* startScene) {
        if (summary_) summary_->Begin();
        if (startScene) {
            engine::SceneManager::LoadScene(*startScene);
        } else if (engine::BuildList::Count() > 0) {
            engine::SceneManager::LoadScene(0);
        } else {
            engine::Scene* s = world_->CreateScene(kEmptySceneName);
            world_->SetActiveScene(s);
        }
        engine::SceneManager::ProcessPendingLoads();
        CheckContent();
        started_ = true;
    }

    // ---- running ----------------------------------------------------------------------------

    void RunGame() {
        StartGame(opt_.startScene ? &*opt_.startScene : nullptr);
        // A cap of 0 or less means no limit, and the loop then ends only through StopRun from
        // Step. Reaching a positive cap is a normal end here, unlike in a script.
        long long cap = opt_.frames.value_or(kDefaultGameFrames);
        while (cap <= 0 || frames_ < cap) Step();
    }

    void RunScript() {
        for (const Command& c : script_.commands) RunCommand(c);
        EnsureStarted();
    }

    // Errors of the start scene belong to its `start` line (none for build index 0).
    void EnsureStarted() {
        if (started_) return;
        line_ = startLine_;
        StartGame(startScene_);
    }

    void RunCommand(const Command& c) {
        line_ = c.line;
        try {
            if (!started_ && RunInPrelude(c)) return;
            Execute(c);
        } catch (const ScriptFault& f) {
            Error(c.line, f.message);
            throw StopRun{};
        }
        CheckContent();
    }

    // Before the start scene loads, `pref` and `start` take effect here (true); any other command
    // but the prelude's own loads the start scene first.
    bool RunInPrelude(const Command& c) {
        if (c.kind == Command::Kind::Pref || c.kind == Command::Kind::Start) {
            if (recorder_) RecordCommand(*recorder_, c);
            if (c.kind == Command::Kind::Pref) SetPref(c);
            startScene_ = c.kind == Command::Kind::Start ? &c.name : startScene_;
            startLine_ = c.kind == Command::Kind::Start ? c.line : startLine_;
            return true;
        }
        if (!PreludeCommand(c)) {
            EnsureStarted();
            line_ = c.line;
        }
        return false;
    }

    // The recorded inputs given again, each before the frame it came before; the script's
    // commands among them run as the scenario ran them.
    void RunReplay() {
        ReplayRun run;
        run.command = [this](const Command& c) { RunCommand(c); };
        run.ensureStarted = [this] { EnsureStarted(); };
        run.step = [this] { Step(); };
        run.press = [](const std::string& path) { Click(path); };
        run.close = [this] {
            QuitSequence();
            throw StopRun{};
        };
        try {
            PlayReplay(*replay_, hooks_, run);
        } catch (const ScriptFault& f) {
            Error(0, f.message);
            throw StopRun{};
        }
    }

    // In a window the picture of the frame as it stands; a headless run has nothing to picture
    // and says so in the log, so the same script runs in both.
    void Screenshot(const fs::path& file) {
        if (!opt_.presenter || !opt_.presenter->capture) {
            Debug::LogWarning("screenshot " + file.string() + ": no window in a headless run");
            return;
        }
        std::string err = opt_.presenter->capture(file);
        if (!err.empty()) throw ScriptFault{"screenshot: " + err};
        Debug::Log("screenshot saved to " + file.string());
    }

    // One frame, then whatever it caused: a content error or a quit ends the run.
    void Step() {
        if (opt_.hasScenario()) {
            long long cap = opt_.frames.value_or(kDefaultScenarioFrames);
            if (cap > 0 && frames_ >= cap) {
                Error(line_, opt_.frames
                                 ? fmt::format("stopped at the frame limit (--frames {})", cap)
                                 : fmt::format("stopped at the default frame limit of {} "
                                               "frames (an hour at 60 frames a second; --frames N "
                                               "sets another, 0 none)",
                                               cap));
                throw StopRun{};
            }
        }
        FramePresenter* show = opt_.presenter;
        if (show && show->beforeFrame && !show->beforeFrame()) {
            // The window was closed: the game quits as it would from its own quit button.
            if (recorder_) RecordClose(*recorder_);
            QuitSequence();
            throw StopRun{};
        }
        world_->Frame(show && show->frameLength ? show->frameLength() : kFrameLength);
        ++frames_;
        if (recorder_) recorder_->SetFrame(frames_);
        if (show && show->afterFrame) show->afterFrame();
        CheckContent();
        if (engine::Application::IsQuitRequested()) {
            // The game quit in the middle of this line's command: it did not finish.
            quitMidCommand_ = true;
            QuitSequence();
            throw StopRun{};
        }
    }

    void QuitSequence() {
        engine::Application::Quit();  // runs the quit callbacks once
        // Saving comes last of the three, so that what the quit callbacks and the world's objects
        // store on quitting is written too.
        world_->NotifyQuit();
        engine::Prefs::Save();
        // Tells RecordUnreached from which line on the script was not carried out. It is set
        // before CheckContent, which may throw.
        quitAt_ = line_;
        CheckContent();
    }

    void CheckContent() {
        if (pendingContent_.empty()) return;
        // All errors queued by one frame or command are recorded against the current line before
        // the run stops.
        for (const std::string& e : pendingContent_) Error(line_, e);
        pendingContent_.clear();
        throw StopRun{};
    }

    // Rounds up to whole frames at 60 a second: 0.5 gives 30, 0.01 gives 1 and 0 gives 0. The
    // small subtraction absorbs rounding noise, so a product of 6.0000000000001 stays 6 instead of
    // becoming 7.
    static long long FramesFor(double seconds) {
        return static_cast<long long>(std::ceil(seconds * 60.0 - 1e-9));
    }

    void Execute(const Command& c) {
        using K = Command::Kind;
        if (recorder_) RecordCommand(*recorder_, c);
        switch (c.kind) {
            case K::Pref:
            case K::Start:
                break;  // handled in the prelude
            case K::Spawn:
                Spawn(*world_, c);
                break;
            case K::Load:
                engine::SceneManager::LoadScene(c.name);
                engine::SceneManager::ProcessPendingLoads();
                CheckContent();
                break;
            case K::Screenshot:
                Screenshot(c.name);
                break;
            case K::Instantiate:
                Instantiate(c);
                break;
            case K::Set:
            case K::Call:
                SetOrCall(c);
                break;
            case K::Click:
                Click(c.name);
                break;
            case K::Mouse:
                MouseClick(c.name);
                break;
            case K::Input:
                DriveInput(hooks_, c);
                break;
            case K::Hold:
                engine::Input::SetKey(*engine::KeyCodeFromName(c.name), true);
                break;
            case K::Release:
                engine::Input::SetKey(*engine::KeyCodeFromName(c.name), false);
                break;
            case K::Tap: {
                engine::KeyCode key = *engine::KeyCodeFromName(c.name);
                engine::Input::SetKey(key, true);
                Step();
                engine::Input::SetKey(key, false);
                break;
            }
            case K::Wait:
                for (long long n = FramesFor(c.seconds); n > 0; --n) Step();
                break;
            case K::WaitFrames:
                for (long long n = c.frames; n > 0; --n) Step();
                break;
            case K::WaitScene: {
                Expr e;
                e.kind = Expr::Kind::Scene;
                e.name = c.name;
                WaitFor(c, e);
                break;
            }
            case K::WaitUntil:
                WaitFor(c, c.expr);
                break;
            case K::Ads:
                Ads(hooks_.ads, c);
                break;
            case K::Autopilot:
                Autopilot(hooks_, c);
                break;
            case K::Bot:
                Bot(hooks_, c);
                break;
            case K::Expect:
                Record(c, Evaluate(c.expr));
                break;
            case K::If:
                if (Evaluate(c.expr).passed) Execute(c.then.front());
                break;
            case K::Quit:
                QuitSequence();
                throw StopRun{};
        }
    }

    void Instantiate(const Command& c) {
        engine::GameObject* go = engine::Prefabs::Instantiate(c.name);
        // Checked before the null test, so the content error that explains a failed prefab is
        // reported rather than the general message below.
        CheckContent();
        if (!go) throw ScriptFault{"instantiate: prefab \"" + c.name + "\" could not be made"};
        if (!c.alias.empty()) go->name = c.alias;
    }

    // Through the window's own pointer handling: what the player's click would hit is pressed.
    void MouseClick(const std::string& path) {
        if (!opt_.presenter || !opt_.presenter->pointAndClick)
            throw ScriptFault{"mouse: there is no window to point in (a headless run)"};
        // Looks up by path alone: a nested object is not found by its bare name, and the same
        // holds for Click.
        engine::GameObject* go = FindByPath(path);
        if (!go) throw ScriptFault{"mouse: no object at \"" + path + "\""};
        std::string err = opt_.presenter->pointAndClick(go);
        if (!err.empty()) throw ScriptFault{"mouse " + path + ": " + err};
        Step();  // pressed
        Step();  // released: the button under the pointer runs its click
    }

    Outcome Evaluate(const Expr& e) const {
        // Qualified because this member hides the free function of the same name.
        return dirtbike::Evaluate(e, *world_, hooks_.analytics);
    }

    // The condition is tested before the first frame, so one that already holds costs no frames. A
    // timeout of 0.5 s allows 30 frames and up to 31 tests; 0 leaves a single test.
    void WaitFor(const Command& c, const Expr& e) {
        double timeout = c.timeout.value_or(kDefaultWaitTimeout);
        long long limit = FramesFor(timeout);
        Outcome o = Evaluate(e);
        for (long long n = 0; !o.passed && n < limit; ++n) {
            Step();
            o = Evaluate(e);
        }
        if (!o.passed && o.note.empty())
            o.note = fmt::format("timed out after {} s", timeout);
        else if (!o.passed)
            o.note = fmt::format("timed out after {} s: {}", timeout, o.note);
        // A timeout is recorded as a failed expectation, not as an error, so the script continues
        // with its next command.
        Record(c, o);
    }

    void Record(const Command& c, const Outcome& o) { report_.Expectation(c, o, frames_); }

    // Expectations after a quit: those on what the run left behind (its store, events and log)
    // are checked as they stand; the others never ran and count as failed rather than silently
    // passing.
    void RecordUnreached() {
        // Unset when the application never quit.
        if (!quitAt_) return;
        for (const Command& c : script_.commands) {
            if (c.line < *quitAt_ || (c.line == *quitAt_ && !quitMidCommand_)) continue;
            if (c.kind != Command::Kind::Expect && c.kind != Command::Kind::WaitUntil &&
                c.kind != Command::Kind::WaitScene)
                continue;
            if (c.kind == Command::Kind::Expect && ReadsWhatWasRecorded(c.expr)) {
                // Runs from Finish, outside the handlers around the script, so a fault has to be
                // caught here.
                try {
                    Record(c, Evaluate(c.expr));
                } catch (const ScriptFault& f) {
                    Error(c.line, f.message);
                }
                continue;
            }
            Outcome o;
            o.note = fmt::format("not run: the application quit at line {}", *quitAt_);
            Record(c, o);
        }
    }

    static bool ReadsWhatWasRecorded(const Expr& e) {
        return e.kind == Expr::Kind::Pref || e.kind == Expr::Kind::Event ||
               e.kind == Expr::Kind::Log;
    }

    // A replay's errors say at which frame the game stopped following the recording.
    void Error(int line, const std::string& text) {
        if (replay_)
            report_.Error(0, fmt::format("frame {}: {}", frames_, text));
        else
            report_.Error(line, text);
    }

    RunResult Finish() {
        StopRecording();
        if (!report_.hasErrors()) RecordUnreached();
        // The last chance to save what the run left pending; what still cannot be written is lost
        // with the run, which says so rather than ending as if it were saved.
        if (world_ && !engine::Prefs::Save()) report_.Unsaved(engine::Prefs::SaveProblem());
        RunEnd end;
        end.seed = seed_;
        end.frames = frames_;
        end.world = world_.get();
        end.analytics = &hooks_.analytics;
        end.tempDataDir = tempDir_;
        end.windowed = opt_.presenter != nullptr;
        if (opt_.presenter && opt_.presenter->drawing) end.drawing = opt_.presenter->drawing();
        RunResult r = report_.Finish(end);
        if (opt_.recordInput || replay_) r.finalHash = FinalStateHash(r.report);
        if (summary_) {
            PlaySummary::Run run;
            run.name = scenarioName_.empty() ? "dirtbike" : scenarioName_;
            run.frames = frames_;
            run.gameTime = engine::Time::time;
            if (logging_) run.log = opt_.logFile;
            run.dataDir = opt_.dataDir;
            run.exitCode = r.exitCode;
            r.playSummary = summary_->Text(run);
        }
        return r;
    }

    const RunOptions& opt_;
    const ScenarioHooks& hooks_;
    std::string scenarioName_;
    Report report_;
    Script script_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<PlaySummary> summary_;
    uint64_t seed_ = 1;
    std::unique_ptr<InputRecorder> recorder_;
    std::optional<Replay> replay_;
    const std::string* startScene_ = nullptr;
    int startLine_ = 0;
    bool logging_ = false;  // the debug lines go to --log's file
    bool echoWas_ = true;
    std::optional<fs::path> tempDir_;
    // Stays -1 when the script could not be loaded and SetUp never ran.
    engine::ContentErrors::HandlerId contentHandler_ = -1;
    // Filled by the handler that SetUp registers, emptied by CheckContent.
    std::vector<std::string> pendingContent_;
    bool started_ = false;
    // Frames of this run, counted by Step; the frame limit, the recorded expectations and the
    // report use it.
    long long frames_ = 0;
    // The script line that errors are blamed on; 0 means none, as in a game run.
    int line_ = 0;
    std::optional<int> quitAt_;
    // True only when the game itself asked to quit during a frame, which leaves the command at
    // `quitAt_` unfinished.
    bool quitMidCommand_ = false;
};

}  // namespace

RunResult RunHeadless(const RunOptions& options, const ScenarioHooks& hooks) {
    Run run(options, hooks);
    return run.Execute();
}

int RunHeadlessAndReport(const RunOptions& options, const ScenarioHooks& hooks) {
    RunResult r = RunHeadless(options, hooks);
    if (options.report) {
        std::ofstream out(*options.report, std::ios::binary | std::ios::trunc);
        out << r.reportText;
        out.close();
        if (!out) {
            std::cerr << "dirtbike: cannot write the report to " << options.report->string()
                      << "\n";
            if (r.exitCode == kExitPassed) r.exitCode = kExitError;
        }
    } else if (options.hasScenario() && !options.summary) {
        std::cout << r.reportText << std::flush;
    }
    std::cerr << r.diagnostics << r.summary << "\n";
    if (options.recordInput && !r.finalHash.empty())
        std::cerr << "input recorded to " << options.recordInput->string() << " (final state "
                  << r.finalHash << ")\n";
    if (options.replay && r.exitCode != kExitError) std::cout << r.finalHash << "\n";
    std::cout << r.playSummary << std::flush;
    return r.exitCode;
}

}  // namespace dirtbike
