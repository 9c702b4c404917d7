// Script commands for tests of whole screens: class-level state set before the start scene wakes,
// scenes loaded mid-run, objects with several components, the engine's clocks, operations on
// assets and overloads picked by the values passed.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Fixtures.h"

namespace {

using dirtbike::kExitError;
using dirtbike::kExitPassed;

// Two scenes with a probe that keeps the class-level count it saw when it woke.
struct TwoScenes {
    // The options hold only the path of this directory, so a TwoScenes has to stay alive for as
    // long as its runs.
    ScratchDir content;
    dirtbike::RunOptions options;
    TwoScenes() {
        // Menu stands first, which makes it the scene a script without `start` begins in.
        content.Write("build.json", R"({"scenes": ["Menu", "Race"]})");
        content.Write(
            "scenes/Menu.scene.json",
            R"({"objects": [{"name": "Probe", "components": [{"type": "AwakeProbe"}]}]})");
        content.Write(
            "scenes/Race.scene.json",
            R"({"objects": [{"name": "Track", "components": [{"type": "Gauge", "text": "race"}]}]})");
        options.contentDir = content.Path();
    }
};

TEST(Language, ClassLevelStateSetBeforeStartIsSeenWhenTheSceneWakes) {
    TwoScenes t;
    // The probe's field starts at -1, so reading 7 shows that it woke, and that it did so after
    // the set.
    dirtbike::RunResult r = RunScript(
        "set Tally.count 7\n"
        "start Menu\n"
        "expect AwakeProbe.seen = 7\n",
        {}, t.options);
    EXPECT_EQ(r.exitCode, kExitPassed) << r.reportText;
    // Without `start` the build list's first scene wakes after the set just the same.
    dirtbike::RunResult first =
        RunScript("pref A 1\nset Tally.count 3\nexpect AwakeProbe.seen = 3\n", {}, t.options);
    EXPECT_EQ(first.exitCode, kExitPassed) << first.reportText;
    // A set that needs a live component still ends the prelude: a later start is a mistake.
    dirtbike::RunResult late = RunScript("set Gauge.level 1\nstart Menu\n", {}, t.options);
    EXPECT_EQ(late.exitCode, kExitError);
    EXPECT_NE(ErrorText(late).find("start must come before"), std::string::npos) << ErrorText(late);
}

// A screen only some runs show (a first launch's question): `if` runs its one command when the
// expression holds as the line is reached, and a failed wait inside it counts like any other.
TEST(Language, IfRunsItsCommandOnlyWhenTheExpressionHolds) {
    TwoScenes t;
    // The run begins in Menu, so the first `if` is skipped and the second one loads Race. There
    // the third sets the level to 4, and the last waits for a 5 that does not come within 0.1
    // seconds.
    dirtbike::RunResult r = RunScript(
        "wait 0.1\n"
        "if scene Race then load Menu\n"
        "expect scene Menu\n"
        "if scene Menu then load Race\n"
        "expect scene Race\n"
        "if not scene Menu then set Gauge.level 4\n"
        "expect Gauge.level = 4\n"
        "if scene Race then wait-until Gauge.level = 5 0.1\n",
        {}, t.options);
    EXPECT_EQ(r.exitCode, dirtbike::kExitFailed) << r.reportText;
    // Three `expect` lines and the timed-out wait make four entries; the `if` lines add none of
    // their own. The wait is the last entry and carries the number of its script line, 8.
    ASSERT_EQ(r.report["expectations"].size(), 4u) << r.reportText;
    EXPECT_EQ(r.report["expectations"][3]["line"], 8);
    EXPECT_EQ(r.report["expectations"][3]["passed"], false);
}

TEST(Language, LoadSwitchesScenesMidRun) {
    TwoScenes t;
    // The Track text comes from Race's own file, and the Probe existed only in Menu, so together
    // they show that the new scene replaced the old one instead of joining it.
    dirtbike::RunResult r = RunScript(
        "wait 0.1\n"
        "expect scene Menu\n"
        "load Race\n"
        "expect scene Race\n"
        "expect text Track = \"race\"\n"
        "expect not active Probe\n",
        {}, t.options);
    EXPECT_EQ(r.exitCode, kExitPassed) << r.reportText;
    // The 0.1 seconds of waiting at 60 frames a second are all 6 frames.
    EXPECT_EQ(r.report["frames"], 6) << "load takes no frame of its own";
    dirtbike::RunResult missing = RunScript("load Nowhere\n", {}, t.options);
    EXPECT_EQ(missing.exitCode, kExitError);
    EXPECT_EQ(missing.report["errors"][0]["line"], 1);
}

TEST(Language, SpawnAddsEveryComponentToOneObject) {
    // `@Both` names the object and `@Both.Gauge` one component on it, matching the two handle
    // types of the fields being set. Space is held before the wait, so each of the 3 frames
    // counts.
    dirtbike::RunResult r = RunScript(
        "spawn Gauge KeyWatch as Both\n"
        "set Gauge.other @Both.Gauge\n"
        "set Gauge.target @Both\n"
        "hold Space\n"
        "wait-frames 3\n"
        "expect KeyWatch.held = 3\n"
        "expect Gauge.target = @Both\n"
        "expect Gauge.text != @Both.KeyWatch\n");
    EXPECT_EQ(r.exitCode, kExitPassed) << r.reportText << ErrorText(r);
}

TEST(Language, TheEngineClocksAreReadAndSetByName) {
    // At scale 0 the level stays at 0 while 60 frames and one unscaled second pass, which also
    // shows that `wait` does not run on scaled time, or it would never end. The second wait, at
    // half speed, adds 1 * 0.5 to the level.
    dirtbike::RunResult r = RunScript(
        "spawn Gauge\n"
        "set Gauge.counting true\n"
        "set Time.timeScale 0\n"
        "wait 1\n"
        "expect Gauge.level = 0\n"
        "expect Time.frameCount = 60\n"
        "expect Time.unscaledTime = 1\n"
        "set Time.timeScale 0.5\n"
        "wait 1\n"
        "expect Gauge.level = 0.5\n"
        "expect Time.timeScale = 0.5\n");
    EXPECT_EQ(r.exitCode, kExitPassed) << r.reportText << ErrorText(r);
}

TEST(Language, AssetOperationsAreCalledOnTheTypesOwnFile) {
    ScratchDir content;
    // With no scenes in the list, nothing in a scene can supply the Badge; its values have to come
    // from the asset file, 5 and then 5 + 2.
    content.Write("build.json", R"({"scenes": []})");
    content.Write("assets/Badge.json", R"({"type": "Badge", "points": 5})");
    dirtbike::RunOptions o;
    o.contentDir = content.Path();
    dirtbike::RunResult r = RunScript(
        "expect Badge.points = 5\n"
        "expect Badge.Plus(2) = 7\n"
        "call Badge.Plus 1\n",
        {}, o);
    EXPECT_EQ(r.exitCode, kExitPassed) << r.reportText << ErrorText(r);
    // Without the file the expectation fails and says why.
    dirtbike::RunResult none = RunScript("expect Badge.points = 5\n");
    ASSERT_EQ(none.report["expectations"].size(), 1u);
    EXPECT_NE(none.report["expectations"][0]["note"].get<std::string>().find("no Badge asset"),
              std::string::npos)
        << none.reportText;
}

TEST(Language, OverloadsArePickedByTheTypesOfTheValues) {
    struct Case {
        const char* call;
        const char* kind;
    };
    // The value 3 would also fit a float parameter, so the first case checks that a whole number
    // prefers the int overload. `@Meter` resolves because every run spawns its Gauge under that
    // name.
    const Case cases[] = {{"Gauge.Kind(3)", "int"},
                          {"Gauge.Kind(1.5)", "float"},
                          {"Gauge.Kind(\"a\")", "text"},
                          {"Gauge.Kind(@Meter)", "object"}};
    for (const Case& c : cases) {
        dirtbike::RunResult r = RunScript("spawn Gauge as Meter\nexpect " + std::string(c.call) +
                                          " = \"" + c.kind + "\"\n");
        EXPECT_EQ(r.exitCode, kExitPassed) << c.call << "\n" << r.reportText << ErrorText(r);
    }
}

TEST(Language, AHeadlessScreenshotIsNotedInTheLog) {
    // No presenter is set, so there is nothing to take a picture with: the command passes and
    // leaves a log line in place of a file.
    dirtbike::RunResult r = RunScript("screenshot shot.png\nexpect log \"screenshot shot.png\"\n");
    EXPECT_EQ(r.exitCode, kExitPassed) << r.reportText;
    EXPECT_FALSE(std::filesystem::exists("shot.png"));
}

TEST(Language, ScreenshotsGoThroughTheFrontEnd) {
    std::vector<std::string> shots;
    dirtbike::FramePresenter show;
    // An empty string means the picture was taken; other text is the reason it was not, and the
    // run reports it as an error.
    show.capture = [&](const std::filesystem::path& f) {
        shots.push_back(f.string());
        return f == "bad.png" ? std::string("cannot write bad.png") : std::string();
    };
    dirtbike::RunOptions o;
    // The options keep a pointer to the presenter, which in turn refers to the list of shots, so
    // both must outlive the two runs below.
    o.presenter = &show;
    o.screenshot = "end.png";
    dirtbike::RunResult r = RunScript("wait-frames 2\nscreenshot mid.png\nwait-frames 1\n", {}, o);
    EXPECT_EQ(r.exitCode, kExitPassed) << r.reportText;
    // The script's own picture comes first; the one named in the options is taken when the run
    // ends.
    EXPECT_EQ(shots, (std::vector<std::string>{"mid.png", "end.png"}));
    // Cleared because the second run records into the same list through the same presenter.
    shots.clear();
    dirtbike::RunResult bad = RunScript("screenshot bad.png\nwait 1\n", {}, o);
    EXPECT_EQ(bad.exitCode, kExitError);
    EXPECT_NE(ErrorText(bad).find("cannot write bad.png"), std::string::npos);
    EXPECT_EQ(shots, std::vector<std::string>{"bad.png"}) << "no picture after an error";
}

}  // namespace
