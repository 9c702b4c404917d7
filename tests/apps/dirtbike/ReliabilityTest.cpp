// Hostile input to a run: files that are not scripts, text that is not UTF-8, numbers beyond what
// a run can honour, scripts that would never end, lines too long to echo.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Fixtures.h"

namespace {

using dirtbike::kExitError;

TEST(Reliability, ADirectoryOrMissingFileIsNotAScenario) {
    ScratchDir dir;
    for (std::filesystem::path p : {dir.Path(), dir.Path() / "missing.scenario"}) {
        dirtbike::RunOptions o;
        o.scenario = p;
        dirtbike::RunResult r = dirtbike::RunHeadless(o);
        EXPECT_EQ(r.exitCode, kExitError) << p;
        EXPECT_NE(ErrorText(r).find("cannot read the scenario file"), std::string::npos)
            << ErrorText(r);
    }
}

TEST(Reliability, AScenarioStopsAtTheDefaultFrameLimitAndSaysSo) {
    dirtbike::RunResult r = RunScript("wait 3000\nwait 3000\n");
    EXPECT_EQ(r.exitCode, kExitError);
    EXPECT_EQ(r.report["frames"], dirtbike::kDefaultScenarioFrames);
    EXPECT_NE(ErrorText(r).find("default frame limit of 216000 frames"), std::string::npos)
        << ErrorText(r);
    EXPECT_EQ(r.report["errors"][0]["line"], 2);
    // --frames 0 lifts it.
    dirtbike::RunOptions o;
    o.frames = 0;
    EXPECT_EQ(RunScript("wait-frames 216001\n", {}, o).exitCode, dirtbike::kExitPassed);
}

// Bytes that are not UTF-8 in what a run reports (here a scene object's name, read from a file)
// are replaced, so the report is still written and still JSON.
TEST(Reliability, TextThatIsNotUtf8StillMakesAReport) {
    ScratchDir content;
    content.Write("build.json", R"({"scenes": ["Bad"]})");
    content.Write("scenes/Bad.scene.json",
                  "{\"objects\": [{\"name\": \"Bad\xff\", \"components\": []}]}");
    dirtbike::RunOptions o;
    o.contentDir = content.Path();
    dirtbike::RunResult r = RunScript("wait 0.1\n", {}, o);
    EXPECT_EQ(r.exitCode, kExitError);
    EXPECT_NE(r.reportText.find("Bad.scene.json"), std::string::npos) << r.reportText;
    EXPECT_FALSE(engine::Json::parse(r.reportText, nullptr, false).is_discarded());
}

// Numbers a float cannot hold, and a rotation with no direction, are errors naming the field,
// whether a scene file or a script writes them.
TEST(Reliability, NonFiniteNumbersAreRefusedNamingTheField) {
    struct Case {
        const char* object;  // the scene's one object, as written
        const char* names;   // what the message names
    };
    const Case cases[] = {
        {R"({"name": "Far", "position": [1e39, 0, 0]})", "Far: position"},
        {R"({"name": "Spin", "rotation": [0, 0, 0, 0]})", "Spin: rotation"},
        {R"({"name": "Dial", "components": [{"type": "Gauge", "level": -1e39}]})", "Gauge.level"},
        {R"({"name": "Big", "scale": [1, 1e300, 1]})", "Big: scale"},
    };
    for (const Case& c : cases) {
        ScratchDir content;
        content.Write("build.json", R"({"scenes": ["S"]})");
        content.Write("scenes/S.scene.json", std::string(R"({"objects": [)") + c.object + "]}");
        dirtbike::RunOptions o;
        o.contentDir = content.Path();
        dirtbike::RunResult r = RunScript("wait 0.1\n", {}, o);
        EXPECT_EQ(r.exitCode, kExitError) << c.object;
        std::string errors = ErrorText(r);
        EXPECT_NE(errors.find(c.names), std::string::npos) << errors;
        EXPECT_TRUE(errors.find("out of range") != std::string::npos ||
                    errors.find("cannot be [0, 0, 0, 0]") != std::string::npos)
            << errors;
    }
    dirtbike::RunResult script = RunScript("spawn Gauge\nset Gauge.level 1e39\n");
    EXPECT_EQ(script.exitCode, kExitError);
    EXPECT_NE(ErrorText(script).find("Gauge.level: the number 1e+39 is out of range"),
              std::string::npos)
        << ErrorText(script);
}

TEST(Reliability, LongTokensAreCutInMessages) {
    std::string word(100000, 'x');
    dirtbike::RunResult r = RunScript("spawn " + word + "\n");
    EXPECT_EQ(r.exitCode, kExitError);
    EXPECT_LT(r.reportText.size(), 2000u);
    EXPECT_LT(r.diagnostics.size(), 1000u);
    EXPECT_NE(ErrorText(r).find("(100000 bytes)"), std::string::npos) << ErrorText(r);
    // An expectation's text in the report is cut too.
    dirtbike::RunResult e = RunScript("expect log \"" + word + "\"\n");
    EXPECT_LT(e.reportText.size(), 2000u);
    // So is an unknown field name in a content file (with no "did you mean" hunt over it).
    ScratchDir content;
    content.Write("build.json", R"({"scenes": ["S"]})");
    content.Write(
        "scenes/S.scene.json",
        R"({"objects": [{"name": "A", "components": [{"type": "Gauge", ")" + word + R"(": 1}]}]})");
    dirtbike::RunOptions o;
    o.contentDir = content.Path();
    dirtbike::RunResult c = RunScript("wait 0.1\n", {}, o);
    EXPECT_EQ(c.exitCode, kExitError);
    EXPECT_LT(c.reportText.size(), 4000u);
    EXPECT_NE(ErrorText(c).find("unknown field"), std::string::npos) << ErrorText(c);
    EXPECT_EQ(ErrorText(c).find("did you mean"), std::string::npos) << ErrorText(c);
}

}  // namespace
