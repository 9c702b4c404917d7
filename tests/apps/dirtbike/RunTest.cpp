// Whole runs: exit statuses, byte-identical reports, the store, keys, quitting, hooks, content
// errors and the command line.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "Fixtures.h"
#include "apps/dirtbike/Options.h"
#include "engine/platform/Debug.h"

namespace {

using dirtbike::kExitError;
using dirtbike::kExitFailed;
using dirtbike::kExitPassed;

// Plays short scenarios through the game's headless runner and checks the exit code, the JSON
// report, its text form and the diagnostics. Most tests pass a script to RunScript, with hooks and
// RunOptions where needed, and read the returned RunResult; two call RunHeadless directly, and the
// options test only parses argument lists. The frame counts expected here rest on a step of 1/60
// s, so a wait of 1 s is 60 frames. Content and stores live in ScratchDir directories, and runs
// given the same directory see each other's files, so the order of runs inside such a test
// matters. The debug echo is shared by the whole process.
struct ExitCase {
    const char* name;
    const char* script;
    int exitCode;
};

class ExitStatus : public testing::TestWithParam<ExitCase> {};

TEST_P(ExitStatus, FollowsExpectationsAndErrors) {
    const ExitCase& c = GetParam();
    dirtbike::RunResult r = RunScript(c.script);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.reportText;
    // The status is compared both as returned and as written in the report, so the two cannot
    // drift apart.
    EXPECT_EQ(r.report["exitStatus"], c.exitCode);
}

// A run with no expectations passes, a false expectation or a timed-out wait fails, and a script
// or command that cannot be carried out is an error. ErrorBeatsFailure has both a false
// expectation and a faulty set, and the error decides the status. An expectation that a quit keeps
// from running counts as failed, not as skipped. The lambda below turns each case's name into part
// of the test name, so names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, ExitStatus,
    testing::Values(
        ExitCase{"AllHold",
                 "spawn Gauge\nexpect Gauge.level = 0\nwait 1\nexpect Gauge.text = \"idle\"",
                 kExitPassed},
        ExitCase{"NoExpectations", "wait 0.1", kExitPassed},
        ExitCase{"OneFails", "spawn Gauge\nexpect Gauge.level = 0\nexpect Gauge.level = 1",
                 kExitFailed},
        ExitCase{"WaitUntilTimesOut",
                 "spawn Gauge\nwait-until Gauge.level > 1 0.5\nexpect Gauge.level = 0",
                 kExitFailed},
        ExitCase{"WaitSceneTimesOut", "wait-scene MainMenu 0.2", kExitFailed},
        ExitCase{"ParseError", "spawn Gauge\nexpect Gauge.level = 0\nfly away", kExitError},
        ExitCase{"ErrorBeatsFailure", "spawn Gauge\nexpect Gauge.level = 1\nset Gauge.nothing.x 1",
                 kExitError},
        ExitCase{"PrefAfterFirstCommand", "spawn Gauge\npref Coins 3", kExitError},
        ExitCase{"TwoStarts", "start A\nstart B", kExitError},
        ExitCase{"UnknownStartScene", "start NoSuchScene\nwait 0.1", kExitError},
        ExitCase{"ClickOnNothing", "click Canvas/Play", kExitError},
        ExitCase{"AdsWithoutAdLayer", "ads rewarded available", kExitError},
        ExitCase{"AutopilotWithoutLayer", "autopilot on", kExitError},
        ExitCase{"InputWithoutBikeKit", "input accelFwd 1", kExitError},
        ExitCase{"ExpectationAfterQuitDidNotRun", "quit\nexpect Tally.count = 0", kExitFailed}),
    [](const testing::TestParamInfo<ExitCase>& i) { return std::string(i.param.name); });

TEST(Run, ScriptErrorsCarryTheirLineInTheReportAndDiagnostics) {
    dirtbike::RunResult r = RunScript("wait 0.1\n\nspawn Gauge\nset Gauge.levl 2\n");
    ASSERT_EQ(r.report["errors"].size(), 1u);
    EXPECT_EQ(r.report["errors"][0]["line"], 4);
    EXPECT_NE(
        r.diagnostics.find("test.scenario:4: error: Gauge has no field or operation \"levl\""),
        std::string::npos)
        << r.diagnostics;
    EXPECT_EQ(r.report["frames"], 0) << "nothing runs when the script does not parse";
}

TEST(Run, SameScriptTwiceGivesTheSameReportByteForByte) {
    const char* script =
        "pref Coins 5\n"
        "spawn Gauge as Meter\n"
        "set Gauge.counting true\n"
        "call Gauge.Say \"start\"\n"
        "wait 2.5\n"
        "expect Gauge.noise > 0\n"
        "expect Gauge.level = 2.5\n"
        "wait-until Gauge.level >= 3\n"
        "tap Space\n";
    dirtbike::RunResult a = RunScript(script);
    dirtbike::RunResult b = RunScript(script);
    // Two runs that fail in the same way would also give equal reports, so the script must pass
    // before the comparison means anything.
    ASSERT_EQ(a.exitCode, kExitPassed) << a.reportText;
    // This compares the text, not the parsed JSON, so key order and number formatting must match
    // as well.
    EXPECT_EQ(a.reportText, b.reportText);
    EXPECT_EQ(a.report["frames"], 181);  // 150 + 30 to reach 3 s + the tap
    // 181 / 60 is 3.01666..., and EXPECT_DOUBLE_EQ allows only a few units in the last place, so
    // this holds only because the report rounds the time to six decimals.
    EXPECT_DOUBLE_EQ(a.report["realTime"].get<double>(), 3.016667);

    // The seed reaches the random generator: the summed draws differ with another one.
    dirtbike::RunOptions other;
    other.seed = 2;
    // The added expectation is there to be recorded, not to hold: back() reads the noise it found
    // from the report, and the exit codes of these two runs are left unchecked.
    dirtbike::RunResult c = RunScript(script + std::string("expect Gauge.noise = 0\n"), {}, other);
    dirtbike::RunResult d = RunScript(script + std::string("expect Gauge.noise = 0\n"));
    EXPECT_NE(c.report["expectations"].back()["actual"], d.report["expectations"].back()["actual"]);
}

TEST(Run, TapHoldsAKeyForExactlyOneFrame) {
    // The held count is 1 after the tap and still 1 three frames later. The hold adds one for each
    // of the 4 waited frames, giving 5, and the 2 frames after the release add nothing. A hold or
    // release that used up a frame of its own would upset this sum. The script also writes the key
    // as both Space and space, so the case of a key name must not matter.
    dirtbike::RunResult r = RunScript(
        "spawn KeyWatch\n"
        "tap Space\n"
        "wait-frames 3\n"
        "expect KeyWatch.held = 1\n"
        "hold space\n"
        "wait-frames 4\n"
        "release Space\n"
        "wait-frames 2\n"
        "expect KeyWatch.held = 5\n");
    EXPECT_EQ(r.exitCode, kExitPassed) << r.reportText;
}

TEST(Run, WaitsAreRecordedWithTheFrameTheyHeldAt) {
    dirtbike::RunResult r = RunScript(
        "spawn Gauge\n"
        "set Gauge.counting true\n"
        "wait-until Gauge.level >= 1\n"
        "wait-until Gauge.level >= 5 1\n");
    // A wait-until is recorded in the same list as the expect lines, whether it held or timed out.
    const auto& e = r.report["expectations"];
    ASSERT_EQ(e.size(), 2u);
    EXPECT_TRUE(e[0]["passed"].get<bool>());
    EXPECT_EQ(e[0]["frame"], 60);
    EXPECT_FALSE(e[1]["passed"].get<bool>());
    // The timeout counts from the start of this wait, not of the run: it begins at frame 60 and 1
    // s more is frame 120, when the level has only reached about 2 of the 5 asked for.
    EXPECT_EQ(e[1]["frame"], 120) << "gave up after its own timeout of 1 s";
    EXPECT_EQ(e[1]["note"], "timed out after 1 s");
    EXPECT_EQ(r.exitCode, kExitFailed);
}

TEST(Run, QuitRunsCallbacksTellsBehavioursAndFlushesTheStore) {
    // Two runs below use this directory, so it has to outlive both of them.
    ScratchDir data;
    dirtbike::RunOptions o;
    o.dataDir = data.Path();
    dirtbike::RunResult r =
        RunScript("pref Coins 7\nspawn QuitWatch\nwait 0.1\nquit\nwait 5\n", {}, o);
    EXPECT_EQ(r.exitCode, kExitPassed) << r.reportText;
    // The wait of 0.1 s makes 6 frames and the quit adds none; had the last wait run, there would
    // be 300 more.
    EXPECT_EQ(r.report["frames"], 6) << "nothing runs after quit";
    // The script itself stores only Coins. This key and the next are written in the course of the
    // quit, so the report must take its copy of the store after that.
    EXPECT_EQ(r.report["store"]["quitCallback"], 1);
    EXPECT_EQ(r.report["store"]["quitSeen"], 1);
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "profile.db"));

    // The flushed store is there for the next run on the same data directory ...
    dirtbike::RunResult again =
        RunScript("expect pref Coins = 7\nexpect pref quitSeen = 1\n", {}, o);
    EXPECT_EQ(again.exitCode, kExitPassed) << again.reportText;
    // ... while a run without one starts on a fresh store.
    dirtbike::RunResult fresh = RunScript("expect pref Coins = null\n");
    // A key that was never stored compares equal to null, so a script can check that a pref is
    // absent.
    EXPECT_EQ(fresh.exitCode, kExitPassed) << fresh.reportText;
    // Asking for Coins must not create it, or the store would no longer be empty here.
    EXPECT_TRUE(fresh.report["store"].empty());
}

// After the quit the world is gone, but what the run stored, sent and logged can still be checked.
TEST(Run, TheGameQuittingEndsTheRunAndLaterExpectationsOnTheWorldFail) {
    dirtbike::RunResult r = RunScript(
        "spawn QuitWatch\n"
        "set QuitWatch.quitAtFrame 10\n"
        "wait-until Tally.count = 1\n"
        "expect Tally.count = 0\n"
        "expect pref quitSeen = 1\n"
        "expect not pref quitSeen = 1\n");
    EXPECT_EQ(r.report["frames"], 10);
    EXPECT_EQ(r.report["store"]["quitSeen"], 1);
    const auto& e = r.report["expectations"];
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0]["line"], 3);
    // The count can no longer be read, so the expectation is recorded as failed, with a note
    // naming the line that was running at the quit.
    EXPECT_EQ(e[1]["note"], "not run: the application quit at line 3");
    EXPECT_EQ(e[2]["passed"], true) << "the store as the quit left it";
    // The same pref check negated must fail, which shows that pref expressions are still evaluated
    // after the quit and not just passed.
    EXPECT_EQ(e[3]["passed"], false);
    EXPECT_EQ(r.exitCode, kExitFailed);
}

TEST(Run, ClickPressesTheFirstComponentWithAPressOperation) {
    // Play and /Play find the same object, so two clicks make 2 presses. Once locked, the Gauge
    // ignores the third click: the count stays at 2 and a log line says so, but the run goes on.
    // Only the last click is an error, because KeyWatch offers nothing to press.
    dirtbike::RunResult r = RunScript(
        "spawn Gauge as Play\n"
        "click Play\n"
        "click /Play\n"
        "expect Gauge.presses = 2\n"
        "set Gauge.locked true\n"
        "click Play\n"
        "expect Gauge.presses = 2\n"
        "expect log \"click Play: Gauge ignored the press\"\n"
        "spawn KeyWatch as Sign\n"
        "click Sign\n");
    EXPECT_EQ(r.exitCode, kExitError);
    EXPECT_NE(ErrorText(r).find("nothing at Sign can be pressed"), std::string::npos)
        << ErrorText(r);
    // The expectations met before the error stay in the report, and since all three passed, the
    // error status comes from the last click alone.
    ASSERT_EQ(r.report["expectations"].size(), 3u);
    for (const auto& e : r.report["expectations"]) EXPECT_TRUE(e["passed"].get<bool>()) << e.dump();
}

TEST(Run, HooksReceiveTheirCommandsAndEventsReachTheReport) {
    // The hooks below write to these two by reference. The list keeps the order of the calls,
    // which is how the test sees that the run start hook comes before the first command.
    std::vector<std::string> seen;
    uint64_t seed = 0;
    dirtbike::ScenarioHooks h;
    h.ads.setRewardedAvailable = [&](bool on) { seen.push_back(on ? "available" : "unavailable"); };
    h.ads.setNextVideo = [&](dirtbike::AdVideoOutcome o) {
        seen.push_back(o == dirtbike::AdVideoOutcome::Skip ? "skip" : "other");
    };
    h.ads.setInitOutcome = [&](bool ok) { seen.push_back(ok ? "init ok" : "init silent"); };
    h.autopilot.setEnabled = [&](bool on) {
        seen.push_back(on ? "pilot on" : "pilot off");
        return std::string();
    };
    // An empty string means the value was accepted; other text becomes the command's error. The
    // brake returns its text before recording anything, so it is absent from the wanted list.
    h.input.set = [&](std::string_view name, float v) {
        if (name == "brake") return std::string("no bike yet");
        seen.push_back(std::string(name) + "=" + std::to_string(v));
        return std::string();
    };
    h.analytics.events = [] {
        return std::vector<dirtbike::AnalyticsEvent>{{"design:start", 3, {{"value", 1}}}};
    };
    h.onRunStart.push_back([&](uint64_t s) {
        seed = s;
        seen.push_back("run start");
    });
    dirtbike::RunOptions o;
    o.seed = 42;
    dirtbike::RunResult r = RunScript(
        "ads init silent\n"
        "ads rewarded unavailable\n"
        "ads next-video skip\n"
        "autopilot on\n"
        "input accelFwd 0.5\n"
        "input brake true\n",
        h, o);
    EXPECT_EQ(seed, 42u);
    // The 0.5 appears as 0.500000 because std::to_string prints a float with six decimals.
    std::vector<std::string> want = {"run start", "init silent", "unavailable",
                                     "skip",      "pilot on",    "accelFwd=0.500000"};
    EXPECT_EQ(seen, want);
    EXPECT_EQ(r.exitCode, kExitError);
    EXPECT_NE(ErrorText(r).find("input brake: no bike yet"), std::string::npos);
    // The events are collected even though the run ended in an error.
    ASSERT_EQ(r.report["events"].size(), 1u);
    // The comparison depends on key order. The default nlohmann json type sorts its keys and would
    // put fields first, so the report has to keep them in the order they were added.
    EXPECT_EQ(r.report["events"][0].dump(),
              R"({"frame":3,"name":"design:start","fields":{"value":1}})");
}

TEST(Run, MissingLayersAreNamedInTheError) {
    // These three commands are well formed and the runs have no hooks, so the error comes from
    // carrying the command out, and its text must say which layer is absent.
    EXPECT_NE(ErrorText(RunScript("ads next-video fail")).find("no ad layer is registered"),
              std::string::npos);
    EXPECT_NE(ErrorText(RunScript("autopilot off")).find("no autopilot is registered"),
              std::string::npos);
    EXPECT_NE(ErrorText(RunScript("input steerAmount -1")).find("the bike kit layer is missing"),
              std::string::npos);
}

// A typo in a content file stops the run and the error names the file, the object and the field.
TEST(Run, ContentErrorsStopTheRunNamingFileObjectAndField) {
    ScratchDir content;
    content.Write(
        "prefabs/Crate.prefab.json",
        R"({"name": "Crate", "children": [{"name": "Lid", "components": [{"type": "Gauge", "levl": 3}]}]})");
    dirtbike::RunOptions o;
    o.contentDir = content.Path();
    dirtbike::RunResult r =
        RunScript("spawn Gauge\ninstantiate Crate as Box\nexpect Gauge.level = 0\n", {}, o);
    EXPECT_EQ(r.exitCode, kExitError);
    ASSERT_FALSE(r.report["errors"].empty());
    const auto& e = r.report["errors"][0];
    EXPECT_EQ(e["line"], 2);
    std::string m = e["message"];
    EXPECT_NE(m.find("prefabs/Crate.prefab.json"), std::string::npos) << m;
    // The path is built from the names in the prefab file, so it starts with Crate and not with
    // Box, the name the script asked for.
    EXPECT_NE(m.find("Crate/Lid"), std::string::npos) << m;
    EXPECT_NE(m.find("Gauge.levl"), std::string::npos) << m;
    EXPECT_TRUE(r.report["expectations"].empty()) << "the run stopped at the error";

    // A good prefab instantiates under its new name.
    content.Write("prefabs/Good.prefab.json",
                  R"({"name": "Good", "components": [{"type": "Gauge", "level": 3}]})");
    // The faulty Crate file is still in the same directory, so a bad prefab must not disturb a run
    // that does not use it.
    dirtbike::RunResult ok =
        RunScript("instantiate Good as Box\nexpect Gauge.level = 3\nexpect active Box\n", {}, o);
    EXPECT_EQ(ok.exitCode, kExitPassed) << ok.reportText;
}

TEST(Run, StartsAtBuildIndexZeroOrTheStartScene) {
    ScratchDir content;
    // Boot comes first in the list, so a run without a start line opens it; the second run below
    // picks MainMenu by name instead.
    content.Write("build.json", R"({"scenes": ["Boot", "MainMenu"]})");
    content.Write(
        "scenes/Boot.scene.json",
        R"({"objects": [{"name": "Logo", "components": [{"type": "Gauge", "text": "boot"}]}]})");
    content.Write(
        "scenes/MainMenu.scene.json",
        R"({"objects": [{"name": "Menu", "components": [{"type": "Gauge", "text": "menu"}]}]})");
    dirtbike::RunOptions o;
    o.contentDir = content.Path();
    dirtbike::RunResult boot = RunScript("expect scene Boot\nexpect text Logo = \"boot\"\n", {}, o);
    EXPECT_EQ(boot.exitCode, kExitPassed) << boot.reportText;
    dirtbike::RunResult menu =
        RunScript("start MainMenu\nexpect scene MainMenu\nexpect Gauge.text = \"menu\"\n", {}, o);
    EXPECT_EQ(menu.exitCode, kExitPassed) << menu.reportText;
    EXPECT_EQ(menu.report["activeScene"], "MainMenu");

    // A broken start scene is an error of its `start` line, found before the first frame.
    content.Write("scenes/Broken.scene.json",
                  R"({"objects": [{"name": "X", "components": [{"type": "Gauge", "lvl": 1}]}]})");
    dirtbike::RunResult broken = RunScript("pref A 1\nstart Broken\nwait 1\n", {}, o);
    EXPECT_EQ(broken.exitCode, kExitError);
    ASSERT_FALSE(broken.report["errors"].empty());
    EXPECT_EQ(broken.report["errors"][0]["line"], 2);
    EXPECT_EQ(broken.report["frames"], 0);
}

TEST(Run, FrameCapStopsAScenario) {
    dirtbike::RunOptions o;
    o.frames = 30;
    dirtbike::RunResult r = RunScript("wait 0.25\nwait 1\n", {}, o);
    EXPECT_EQ(r.exitCode, kExitError);
    EXPECT_EQ(r.report["frames"], 30);
    EXPECT_EQ(r.report["errors"][0]["line"], 2);
}

TEST(Run, WithoutAScenarioTheGameRunsForTheGivenFrames) {
    dirtbike::RunOptions o;
    o.frames = 12;
    static ScratchDir empty;
    o.contentDir = empty.Path();
    ScratchDir data;
    o.dataDir = data.Path();
    dirtbike::RunResult r = dirtbike::RunHeadless(o, {});
    EXPECT_EQ(r.exitCode, kExitPassed);
    EXPECT_EQ(r.report["frames"], 12);
    EXPECT_TRUE(r.report["scenario"].is_null());
    // The content directory has no build list, yet the run still has an active scene, named Empty.
    EXPECT_EQ(r.report["activeScene"], "Empty");
}

TEST(Options, ParseHelpVersionAndMistakes) {
    auto parse = [](std::vector<const char*> args) {
        // ParseOptions takes its arguments as main does, so the program name has to fill the first
        // place.
        args.insert(args.begin(), "dirtbike");
        return dirtbike::ParseOptions(static_cast<int>(args.size()), args.data());
    };
    dirtbike::ParsedOptions all =
        parse({"--headless", "--scenario", "a.scenario", "--report", "r.json", "--data-dir", "d",
               "--seed", "9", "--content-dir", "c", "--frames", "5"});
    ASSERT_FALSE(all.exit) << all.error;
    EXPECT_TRUE(all.run.headless);
    EXPECT_EQ(all.run.scenario, "a.scenario");
    EXPECT_EQ(all.run.report, std::filesystem::path("r.json"));
    EXPECT_EQ(all.run.dataDir, std::filesystem::path("d"));
    EXPECT_EQ(all.run.contentDir, std::filesystem::path("c"));
    EXPECT_EQ(all.run.seed, 9u);
    EXPECT_EQ(all.run.frames, 5);

    dirtbike::ParsedOptions none = parse({});
    EXPECT_FALSE(none.exit);
    EXPECT_EQ(none.run.seed, 1u);
    // Frames and the data directory stay unset when not given, so the runner can tell a missing
    // option from a chosen value; the seed falls back to 1.
    EXPECT_FALSE(none.run.frames.has_value());
    EXPECT_FALSE(none.run.dataDir.has_value());

    dirtbike::ParsedOptions version = parse({"--version"});
    EXPECT_TRUE(version.exit);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output, "dirtbike " DIRTBIKE_TEST_VERSION "\n");

    dirtbike::ParsedOptions help = parse({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* part : {"--scenario FILE", "Examples:", "wait-until EXPR", "exit status 0"})
        EXPECT_NE(help.output.find(part), std::string::npos) << part;

    // Only the first entry spells out its type: the loop deduces the element type from it, and the
    // plain braces after it convert to the same vector.
    for (std::vector<const char*> bad :
         {std::vector<const char*>{"--bogus"}, {"--seed", "x"}, {"--frames", "-3"}}) {
        dirtbike::ParsedOptions p = parse(bad);
        EXPECT_TRUE(p.exit) << bad[0];
        EXPECT_EQ(p.exitCode, kExitError) << bad[0];
        EXPECT_FALSE(p.error.empty()) << bad[0];
    }
}

}  // namespace

// --log: the debug lines go to the file, made afresh, and off the terminal until the run ends; a
// file that cannot be written keeps them on the terminal and says so.
TEST(Run, TheLogFileTakesTheDebugLinesOrSaysWhyNot) {
    ScratchDir dir;
    dirtbike::RunOptions o;
    // The file starts with old text so that the last check on its content can show that the run
    // replaced it and did not append.
    o.logFile = dir.Write("game.log", "an older run's lines\n");
    // The fixture runs quietly; a real run's echo is on before and must be on again after.
    o.scenarioText = "screenshot shot.png\n";
    o.scenario = "test.scenario";
    static ScratchDir noContent;
    o.contentDir = noContent.Path();
    // The run has to turn the echo off for itself and put back what it found, so it must be on
    // beforehand for the check after the run to prove anything.
    engine::Debug::SetEcho(true);
    dirtbike::RunResult r = dirtbike::RunHeadless(o, {});
    EXPECT_TRUE(engine::Debug::Echo());
    // The setting outlives this test, so it goes back to quiet here.
    engine::Debug::SetEcho(false);
    EXPECT_EQ(r.exitCode, kExitPassed) << r.reportText;
    std::ifstream in(*o.logFile);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // A screenshot without a window is no error: the run passes and only leaves this line in the
    // log.
    EXPECT_NE(text.find("screenshot shot.png: no window"), std::string::npos) << text;
    EXPECT_EQ(text.find("an older run"), std::string::npos) << text;

    // The parent directory does not exist, so the file cannot be opened. That must not stop the
    // run: it still passes, and the report text carries the complaint.
    o.logFile = dir / "no-such-dir/game.log";
    dirtbike::RunResult unwritable = RunScript("wait-frames 1\n", {}, o);
    EXPECT_EQ(unwritable.exitCode, kExitPassed);
    EXPECT_NE(unwritable.reportText.find("cannot write the log file"), std::string::npos);
}
