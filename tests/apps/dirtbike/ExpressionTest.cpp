// Comparison operators and the expression kinds that read the world, the store, the log,
// events and the scene.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Fixtures.h"
#include "apps/dirtbike/Compare.h"

namespace {

using dirtbike::CompareOp;
using engine::Json;

// One row of the comparison table: `actual` stands left of the operator and `expected` right, so
// `2 Gt 1` holds and `1 Gt 1` does not. Both are Json, which keeps the type as well as the value:
// 7 and 7.0 stay integer and float, and "7" stays text.
struct CompareCase {
    Json actual;
    CompareOp op;
    Json expected;
    bool holds;
};

class Comparisons : public testing::TestWithParam<CompareCase> {};

TEST_P(Comparisons, Hold) {
    const CompareCase& c = GetParam();
    // Compare needs a string for its note, but nothing here reads it; only the returned verdict is
    // tested.
    std::string note;
    EXPECT_EQ(dirtbike::Compare(c.actual, c.op, c.expected, note), c.holds)
        << c.actual.dump() << " " << dirtbike::CompareOpText(c.op) << " " << c.expected.dump();
}

// The tolerance is relative above 1: at 83.25 it is about 0.0083, so 83.2549 (0.0049 away) is
// equal and 83.27 (0.02 away) is not. Near zero it is a plain 0.0001, so 0.0002 differs from 0.
// Ordering respects it too: 1.0 and 1.00001 count as equal, hence Le holds while Lt and Ne do not.
// Infinity needs its own rows because a tolerance scaled by it is itself infinite and would accept
// 12345 as equal.
INSTANTIATE_TEST_SUITE_P(
    Table, Comparisons,
    testing::Values(
        // Numbers: integers and floats mix; equality within 1e-4 (relative beyond 1).
        CompareCase{7, CompareOp::Eq, 7.0, true}, CompareCase{0.1f, CompareOp::Eq, 0.1, true},
        CompareCase{83.25, CompareOp::Eq, 83.2549, true},
        CompareCase{83.25, CompareOp::Eq, 83.27, false},
        CompareCase{0.0, CompareOp::Eq, 0.0002, false},
        CompareCase{1.0, CompareOp::Ne, 1.00001, false},
        CompareCase{1.0, CompareOp::Lt, 1.00001, false},
        CompareCase{1.0, CompareOp::Le, 1.00001, true}, CompareCase{1.0, CompareOp::Lt, 1.1, true},
        CompareCase{2, CompareOp::Gt, 1, true}, CompareCase{1, CompareOp::Gt, 1, false},
        CompareCase{1, CompareOp::Ge, 1, true}, CompareCase{0, CompareOp::Ge, 1, false},
        CompareCase{-3, CompareOp::Le, -2, true},
        // Text exactly; booleans and null by = and !=; no ordering outside numbers.
        CompareCase{"01:23:250", CompareOp::Eq, "01:23:250", true},
        CompareCase{"01:23:250", CompareOp::Eq, "01:23:25", false},
        CompareCase{"a", CompareOp::Ne, "A", true}, CompareCase{"a", CompareOp::Lt, "b", false},
        CompareCase{true, CompareOp::Eq, true, true}, CompareCase{true, CompareOp::Ne, false, true},
        CompareCase{true, CompareOp::Eq, 1, false}, CompareCase{0, CompareOp::Eq, false, false},
        CompareCase{nullptr, CompareOp::Eq, nullptr, true},
        CompareCase{"Panel/Label.Text", CompareOp::Ne, nullptr, true},
        CompareCase{"7", CompareOp::Eq, 7, false},
        // Lists and records item by item, with the number tolerance.
        CompareCase{Json::parse("[1, 2.00001, 3]"), CompareOp::Eq, Json::parse("[1, 2, 3]"), true},
        CompareCase{Json::parse("[1, 2]"), CompareOp::Eq, Json::parse("[1, 2, 3]"), false},
        CompareCase{Json::parse(R"({"a": 1, "b": "x"})"), CompareOp::Eq,
                    Json::parse(R"({"b": "x", "a": 1.0})"), true},
        CompareCase{Json::parse(R"({"a": 1})"), CompareOp::Eq, Json::parse(R"({"a": 2})"), false},
        // Infinity equals only itself, whatever the tolerance.
        CompareCase{std::numeric_limits<double>::infinity(), CompareOp::Eq, 12345, false},
        CompareCase{12345, CompareOp::Eq, -std::numeric_limits<double>::infinity(), false},
        CompareCase{std::numeric_limits<double>::infinity(), CompareOp::Eq,
                    std::numeric_limits<double>::infinity(), true},
        CompareCase{std::numeric_limits<double>::infinity(), CompareOp::Gt, 1e30, true}));

// `expectLine` is what follows the word `expect` in a script, and `holds` is the verdict the
// report must give. A row with `holds` false is an expectation that runs without error and fails.
struct ExprCase {
    const char* expectLine;
    bool holds;
};

// One world for all rows: a hierarchy with a label, a seeded store, two log lines and events,
// two of them with a kind and a status.
class Expressions : public testing::TestWithParam<ExprCase> {};

TEST_P(Expressions, ReadTheWorld) {
    const ExprCase& c = GetParam();
    dirtbike::ScenarioHooks hooks;
    // The events come from this fixed list, not from anything the script does, so the counts in
    // the table depend on it: two `level:start`, two `Level_7`, no `level:end`. The first three
    // carry null details, and `status` sits inside `params` while `value` sits beside `kind`.
    hooks.analytics.events = [] {
        return std::vector<dirtbike::AnalyticsEvent>{
            {"level:start", 1, nullptr},
            {"level:start", 2, nullptr},
            {"garage:open", 2, nullptr},
            {"Level_7", 3, Json::parse(R"({"kind": "progression", "params": {"status": "Fail"}})")},
            {"Level_7", 4, Json::parse(R"({"kind": "design", "value": 2})")}};
    };
    // Two Gauges are spawned, and plain `Gauge` reaches the one on Canvas; the Label's is reached
    // through `Gauge.other`. So `counting` is true on the first only, and "Go!" lands on Label
    // while Canvas still reads "idle". Label is switched off, yet its text must remain readable.
    // `counting` has to be set before the wait for the level to reach 0.5, and the row's
    // expectation comes last to see all of this.
    std::string script =
        "pref Coins 120\n"
        "pref Name \"Rider\"\n"
        "spawn Gauge as Canvas\n"
        "spawn Gauge as Label\n"
        "set Gauge.target @Label\n"
        "set Gauge.counting true\n"
        "call Gauge.target.SetActive false\n"
        "set Gauge.other @Label.Gauge\n"
        "set Gauge.other.text \"Go!\"\n"
        "call Gauge.Say \"lap done\"\n"
        "call Gauge.Say \"lap done\"\n"
        "wait 0.5\n"
        "expect " +
        std::string(c.expectLine) + "\n";
    // Errors are ruled out first, so a line that could not be run is not mistaken for one that was
    // simply false.
    dirtbike::RunResult r = RunScript(script, hooks);
    ASSERT_TRUE(r.report["errors"].empty()) << c.expectLine << "\n" << ErrorText(r);
    ASSERT_EQ(r.report["expectations"].size(), 1u);
    EXPECT_EQ(r.report["expectations"][0]["passed"].get<bool>(), c.holds)
        << r.report["expectations"][0].dump();
}

// Without `count` one match is enough; with it the number must be exact, so `count 1` fails on two
// matches. A missing object makes `active` or `text` false without an error, and `not` turns the
// whole comparison round. A field an event lacks reads as null: `status != "Fail"` therefore
// matches the design event, giving 1, and `kind = null` matches both `level:start` events.
INSTANTIATE_TEST_SUITE_P(
    Table, Expressions,
    testing::Values(
        ExprCase{"Gauge.level = 0.5", true},  // 30 frames of game time
        ExprCase{"Gauge.level > 0.5", false}, ExprCase{"Gauge.counting", true},
        ExprCase{"Gauge.other.counting", false}, ExprCase{"pref Coins = 120", true},
        ExprCase{"pref Coins >= 121", false}, ExprCase{"pref Name = \"Rider\"", true},
        ExprCase{"pref Missing = null", true}, ExprCase{"pref Missing = 0", false},
        ExprCase{"event \"level:start\"", true}, ExprCase{"event \"level:start\" count 2", true},
        ExprCase{"event \"level:start\" count 1", false}, ExprCase{"event \"level:end\"", false},
        ExprCase{"event \"level:end\" count 0", true}, ExprCase{"active Canvas", true},
        ExprCase{"active Label", false}, ExprCase{"active Nowhere", false},
        ExprCase{"text Label = \"Go!\"", true}, ExprCase{"text Label != \"Go!\"", false},
        ExprCase{"text Canvas = \"idle\"", true}, ExprCase{"text Nowhere = \"\"", false},
        ExprCase{"scene Empty", true}, ExprCase{"scene MainMenu", false},
        ExprCase{"log \"never logged\"", false},
        // Counted log lines, like counted events.
        ExprCase{"log \"lap done\" count 2", true}, ExprCase{"log \"lap done\" count 1", false},
        ExprCase{"log \"never logged\" count 0", true},
        // Negation of every kind of expression.
        ExprCase{"not active Label", true}, ExprCase{"not active Canvas", false},
        ExprCase{"not active Nowhere", true}, ExprCase{"not log \"never logged\"", true},
        ExprCase{"not log \"lap done\"", false}, ExprCase{"not Gauge.level = 0.5", false},
        ExprCase{"not Gauge.other.counting", true}, ExprCase{"not event \"level:end\"", true},
        ExprCase{"not scene Empty", false}, ExprCase{"not pref Coins = 120", false},
        // An event's kind and parameters.
        ExprCase{"event \"Level_7\" kind = \"progression\"", true},
        ExprCase{"event \"Level_7\" kind = \"progression\" status = \"Fail\"", true},
        ExprCase{"event \"Level_7\" kind = \"design\" status = \"Fail\"", false},
        ExprCase{"event \"Level_7\" status != \"Fail\" count 1", true},
        ExprCase{"event \"Level_7\" kind = \"app\"", false},
        ExprCase{"event \"Level_7\" value >= 2", true}, ExprCase{"event \"Level_7\" count 2", true},
        ExprCase{"event \"level:start\" kind = null count 2", true}));

TEST(Expressions, LogLinesMatchWithOrWithoutMarkupAndAreReported) {
    // The second pattern stops in the middle of the line, so part of a line is enough to match,
    // markup included.
    dirtbike::RunResult r = RunScript(
        "spawn Gauge\n"
        "wait-frames 2\n"
        "call Gauge.Say \"<color=green>Level loaded</color>\"\n"
        "expect log \"Level loaded\"\n"
        "expect log \"<color=green>Level\"\n");
    ASSERT_EQ(r.exitCode, dirtbike::kExitPassed) << r.reportText;
    const auto& log = r.report["log"];
    // Exactly one entry also shows that nothing else was logged, and makes the reads of `log[0]`
    // below valid.
    ASSERT_EQ(log.size(), 1u) << log.dump(1);
    EXPECT_EQ(log[0]["level"], "info");
    // The report keeps the text as it was logged, with its markup.
    EXPECT_EQ(log[0]["text"], "<color=green>Level loaded</color>");
    // The two frames waited before the call are what put the line at frame 2.
    EXPECT_EQ(log[0]["frame"], 2);
}

}  // namespace
