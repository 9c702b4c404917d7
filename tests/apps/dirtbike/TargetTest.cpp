// Targets reach class-level members, fields through references and nested records, list items
// and operation results; values go in through set and call.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <nlohmann/json.hpp>

#include "Fixtures.h"

namespace {

// Runs the script and checks that it ran without errors and that every expectation held.
void ExpectAllHold(const std::string& script) {
    // Errors are checked first because they explain most about a bad script, and the text of each
    // one is printed with the failure.
    dirtbike::RunResult r = RunScript(script);
    EXPECT_TRUE(r.report["errors"].empty()) << ErrorText(r);
    // With no expectations the loop below would check nothing and the test would pass for the
    // wrong reason.
    ASSERT_FALSE(r.report["expectations"].empty());
    for (const auto& e : r.report["expectations"]) EXPECT_TRUE(e["passed"].get<bool>()) << e.dump();
    EXPECT_EQ(r.exitCode, dirtbike::kExitPassed);
}

TEST(Targets, ClassLevelMembersAndOperations) {
    // Both ways of passing an argument must reach the same counter: 0 + 5 + 2 = 7. Setting the
    // field to 1 must then show through Total(), so the field and the operation share one state.
    // The first line needs the counter at zero when the run starts.
    ExpectAllHold(
        "expect Tally.count = 0\n"
        "call Tally.Add 5\n"
        "call Tally.Add(2)\n"
        "expect Tally.count = 7\n"
        "expect Tally.Total() = 7\n"
        "set Tally.count 1\n"
        "expect Tally.Total() = 1\n");
}

TEST(Targets, FirstLiveComponentReferencesRecordsAndLists) {
    // A bare Gauge means A's component throughout, and a write through Gauge.other lands on B.
    // That is why B shows "via A" while A's own text is still "idle". List indexes count from 0,
    // so marks[2] of [4, 5, 6] is 6. The reference is cleared last, because the lines before it
    // still go through it.
    ExpectAllHold(
        "spawn Gauge as A\n"
        "spawn Gauge as B\n"
        "set Gauge.other @B.Gauge\n"  // the first Gauge is A's
        "set Gauge.other.text \"via A\"\n"
        "expect text B = \"via A\"\n"
        "expect Gauge.text = \"idle\"\n"
        "expect Gauge.other = @B.Gauge\n"
        "set Gauge.target @B\n"
        "expect Gauge.target = @B\n"
        "expect Gauge.target.name = \"B\"\n"
        "set Gauge.stats.speed 2.5\n"
        "expect Gauge.stats.speed = 2.5\n"
        "set Gauge.marks [4, 5, 6]\n"
        "expect Gauge.marks[2] = 6\n"
        "expect Gauge.marks = [4, 5, 6]\n"
        "set Gauge.marks[0] 9\n"
        "expect Gauge.marks[0] = 9\n"
        "expect Gauge.Twice(21) = 42\n"
        "expect Gauge.other.Twice(2) = 4\n"
        "set Gauge.other null\n"
        "expect Gauge.other = null\n");
}

TEST(Targets, ActiveComponentsGoFirstThenInactiveOnes) {
    // Once Hidden is switched off there is no active Gauge, so the lookup falls back to the
    // inactive one and still reads "hidden". Shown is spawned later but is active, so it then
    // wins, and "idle" is the text it starts with. The target must be set first, since SetActive
    // is reached through it.
    ExpectAllHold(
        "spawn Gauge as Hidden\n"
        "set Gauge.target @Hidden\n"
        "set Gauge.text \"hidden\"\n"
        "call Gauge.target.SetActive false\n"
        "expect Gauge.text = \"hidden\"\n"
        "spawn Gauge as Shown\n"
        "expect Gauge.text = \"idle\"\n");
}

TEST(Targets, AssetReferencesLoadFromContentAndReadThrough) {
    ScratchDir content;
    // A content directory with an empty scene list is enough here, since the script spawns what it
    // needs.
    content.Write("build.json", R"({"scenes": []})");
    content.Write("assets/gold.json", R"({"type": "Badge", "points": 5})");
    dirtbike::RunOptions o;
    o.contentDir = content.Path();
    // The reference starts as null, loads on set, and then lets the script read points from the
    // asset file. It can also be compared as a whole with the same asset: form, and cleared again.
    dirtbike::RunResult r = RunScript(
        "spawn Gauge\n"
        "expect Gauge.badge = null\n"
        "set Gauge.badge asset:gold.json\n"
        "expect Gauge.badge.points = 5\n"
        "expect Gauge.badge = asset:gold.json\n"
        "set Gauge.badge null\n"
        "expect Gauge.badge = null\n",
        {}, o);
    EXPECT_EQ(r.exitCode, dirtbike::kExitPassed) << r.reportText;
    // No silver.json was written, so the set cannot load it. That ends as a script error which
    // names the file, not as a failed expectation.
    dirtbike::RunResult bad = RunScript("spawn Gauge\nset Gauge.badge asset:silver.json\n", {}, o);
    EXPECT_EQ(bad.exitCode, dirtbike::kExitError);
    EXPECT_NE(ErrorText(bad).find("silver.json"), std::string::npos) << ErrorText(bad);
}

TEST(Targets, UnreachablePlacesFailExpectationsWithAReason) {
    // The first line runs before any spawn, so there is no Gauge yet. The new Gauge then has a
    // null other and three marks, which makes 2 the last index and 3 the first one past the end.
    dirtbike::RunResult r = RunScript(
        "expect Gauge.level = 0\n"
        "spawn Gauge\n"
        "expect Gauge.other.text = \"x\"\n"
        "expect Gauge.marks[3] = 1\n");
    const auto& e = r.report["expectations"];
    // A failed expectation does not stop the run, so all three must be in the report.
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0]["note"], "no live Gauge");
    EXPECT_EQ(e[1]["note"], "Gauge.other is null");
    EXPECT_EQ(e[2]["note"], "Gauge.marks[3] is past the end (3 items)");
    for (const auto& x : e) {
        EXPECT_FALSE(x["passed"].get<bool>());
        // Nothing could be read, so the report holds null in place of a value and the note gives
        // the reason.
        EXPECT_TRUE(x["actual"].is_null());
    }
    EXPECT_EQ(r.exitCode, dirtbike::kExitFailed);
}

// What cannot be written or called is a script error, named with its line.
TEST(Targets, WrongWritesAndCallsAreScriptErrors) {
    struct Case {
        const char* script;
        const char* message;
    };
    // In each script the last line is the wrong one, and the line check below depends on that. The
    // first row shows the difference from expect: a missing Gauge fails an expectation, but for a
    // set it is an error.
    const Case cases[] = {
        {"set Gauge.level 1", "set Gauge.level: no live Gauge"},
        {"spawn Gauge\nset Gauge.level \"fast\"", "Gauge.level: expected a number"},
        {"spawn Gauge\nset Gauge.other @Nobody", "no object named \"Nobody\""},
        {"spawn Gauge\nset Gauge.other @Gauge.KeyWatch",
         "Gauge.other holds a Gauge, and KeyWatch is not one"},
        {"spawn Gauge\nset Gauge.level @Gauge", "Gauge.level holds a number"},
        {"spawn Gauge\nset Gauge.other.text \"x\"", "Gauge.other is null"},
        {"spawn Gauge\nset Gauge.text.size 3", "Gauge.text is text; it has no members"},
        {"spawn Gauge\nset Gauge.Twice 3", "Gauge.Twice takes 1 argument, got 0"},
        {"spawn Gauge\ncall Gauge.Twice \"x\"", "Gauge.Twice: expected"},
        {"spawn Gauge\nset Gauge.stats.sped 3", "Stats has no field or operation \"sped\""},
        {"spawn Gauge\nset Gauge.badge \"gold.json\"", "Gauge.badge holds an asset reference"},
        {"spawn Gauge\nset Gauge.text asset:gold.json",
         "Gauge.text holds text, and asset:gold.json is an asset reference"},
    };
    for (const Case& c : cases) {
        dirtbike::RunResult r = RunScript(c.script);
        EXPECT_EQ(r.exitCode, dirtbike::kExitError) << c.script;
        std::string errors = ErrorText(r);
        EXPECT_NE(errors.find(c.message), std::string::npos) << c.script << "\n" << errors;
        ASSERT_FALSE(r.report["errors"].empty());
        int lines =
            static_cast<int>(std::count(c.script, c.script + std::strlen(c.script), '\n')) + 1;
        EXPECT_EQ(r.report["errors"][0]["line"], lines) << c.script;
    }
}

}  // namespace
