// Parsing: every bad line is reported with its own line number before anything runs.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Fixtures.h"
#include "apps/dirtbike/Script.h"

using dirtbike::Command;
using dirtbike::ParseScript;

namespace {

// Feeds script text to ParseScript and single values to ParseLiteral, and checks the commands,
// expressions and errors they give without running anything. Each row of the bad-line table is set
// between a comment and a valid expectation, so one test covers the line number, the message and
// the recovery afterwards. ParseScript gathers its errors in the Script it returns, while
// ParseLiteral throws a ScriptFault. Types and their members are looked up during parsing, so the
// ones named in the scripts must already be known to the parser.
struct BadLine {
    const char* line;
    const char* message;  // a part of the error
};

class ScriptErrors : public testing::TestWithParam<BadLine> {};

TEST_P(ScriptErrors, NameTheLineAndTheMistake) {
    const BadLine& c = GetParam();
    // The comment puts the tested line at 2, so a parser that skipped comments in its count would
    // report 1 and fail.
    std::string text = std::string("# a comment line\n") + c.line + "\nexpect Tally.count = 0\n";
    dirtbike::Script s = ParseScript(text, "t");
    // Exactly one error is allowed: a mistake must not set off follow-up errors on its own line or
    // on the good one after it.
    ASSERT_EQ(s.errors.size(), 1u) << c.line;
    EXPECT_EQ(s.errors[0].line, 2);
    // Only a part of the message is compared, so the wording around it may change without touching
    // the table.
    EXPECT_NE(s.errors[0].message.find(c.message), std::string::npos)
        << "line: " << c.line << "\nmessage: " << s.errors[0].message;
    EXPECT_EQ(s.commands.size(), 1u) << "the good line still parses";
}

// These cases have no names, so gtest numbers them by position, and a row added in the middle
// renumbers those after it. A few rows sit close to a limit: 86401 s is one second more than a
// day, and 1e39 fits a double but not a float, whose largest value is about 3.4e38. Columns in the
// UTF-8 messages count from 1: in the log row the word expect, a space, log, a space and the quote
// take 12 places, so the bad byte is at 13.
INSTANTIATE_TEST_SUITE_P(
    Table, ScriptErrors,
    testing::Values(
        BadLine{"frobnicate 3", "unknown command \"frobnicate\""},
        BadLine{"wait", "wait: missing seconds"}, BadLine{"wait -1", "wait must be a number >= 0"},
        BadLine{"wait-frames 1.5", "whole number"}, BadLine{"spawn Nope", "unknown type \"Nope\""},
        BadLine{"spawn Stats", "\"Stats\" is not a component type"},
        BadLine{"spawn Gauge as", "missing a name"},
        BadLine{"spawn Gauge like X", "unknown type \"like\""},
        BadLine{"set Gauge.levl 3", "Gauge has no field or operation \"levl\""},
        BadLine{"set Gauge.level", "set: missing a value"},
        BadLine{"set Gauge.level = 3 4", "unexpected \"4\""},
        BadLine{"set Gauge.other @Thing.Nope", "unknown type \"Nope\""},
        BadLine{"expect Nope.x = 1", "unknown type \"Nope\""},
        BadLine{"expect Stats.speed = 1", "\"Stats\" is a record type"},
        BadLine{"expect Gauge.level ~ 1", "unexpected \"~\""},
        BadLine{"expect Gauge.level = ture", "bad value \"ture\""},
        BadLine{"expect Gauge.level =", "missing a value"},
        BadLine{"expect Gauge.text = \"open", "quoted text is not closed"},
        BadLine{"expect Gauge.text = \"a\\qb\"", "unknown escape \\q"},
        BadLine{"expect Gauge.Twice(1, 2) = 2", "takes 1 argument, got 2"},
        BadLine{"expect Gauge.marks[x] = 1", "list index \"x\" is not a whole number"},
        BadLine{"expect Gauge", "expected TYPE.member"},
        BadLine{"expect Gauge.Twice(1 = 2", "unbalanced brackets"},
        BadLine{"expect Tally.count = 1 extra", "unexpected \"extra\""},
        BadLine{"expect Tally.count ! 1", "is not a comparison"},
        BadLine{"expect event \"x\" count -1", "whole number >= 0"},
        BadLine{"expect text Panel/Label < \"a\"", "text compares with = or != only"},
        BadLine{"expect log error", "log needs quoted text"},
        BadLine{"call Gauge.Twice", "takes 1 argument, got 0"},
        BadLine{"call Gauge.level", "is a field, not an operation"},
        BadLine{"call Tally.Add(1) 2", "either in parentheses or after the target"},
        BadLine{"hold Sapce", "hold: unknown key \"Sapce\""},
        BadLine{"input throttle 1", "unknown input \"throttle\""},
        BadLine{"input brake \"hard\"", "a number or true/false"},
        BadLine{"ads rewarded maybe", "expected available|unavailable"},
        BadLine{"ads banner show", "expected rewarded|next-video|init"},
        BadLine{"autopilot sideways", "expected on|off"},
        BadLine{"bot reckless", "expected on|off"},
        BadLine{"bot on 1.5", "the setting runs from 0 (careful) to 1 (reckless), got 1.5"},
        BadLine{"bot on 0.5 -3", "the seed is a whole number from 0 to 2147483647, got -3"},
        BadLine{"bot off 1", "unexpected \"1\""},
        BadLine{"click", "click: missing a hierarchy path"},
        BadLine{"pref Key @Thing", "the value is a number or \"text\""},
        BadLine{"wait-until Gauge.level > 1 soon", "expected a timeout in seconds, got \"soon\""},
        BadLine{"quit now", "unexpected \"now\""}, BadLine{"expect not", "not: missing expression"},
        BadLine{"expect not not active A", "not not"},
        BadLine{"expect log \"x\" count 1.5", "log count must be a whole number >= 0"},
        BadLine{"expect log \"x\" count", "missing a count"},
        BadLine{"expect event \"x\" kind = @Thing", "compare with a number, text"},
        BadLine{"spawn Gauge Nope as A", "unknown type \"Nope\""},
        BadLine{"spawn Gauge Stats", "\"Stats\" is not a component type"},
        BadLine{"load", "load: missing a scene name"},
        BadLine{"screenshot", "screenshot: missing a file name"},
        BadLine{"if scene Menu tap Return", "expected \"then\" after the expression"},
        BadLine{"if scene Menu then", "missing the command after \"then\""},
        BadLine{"if scene Menu then pref A 1", "pref cannot be run on a condition"},
        BadLine{"if scene Menu then if scene Race then quit", "if cannot be run on a condition"},
        BadLine{"if scene Menu then spawn Nope", "unknown type \"Nope\""},
        // Numbers a run cannot honour.
        BadLine{"wait 1e300", "beyond the longest wait"},
        BadLine{"wait 86401", "beyond the longest wait"},
        BadLine{"wait-frames 100000000000", "beyond the longest wait"},
        BadLine{"wait-until Gauge.level > 1 1e300", "beyond the longest wait"},
        BadLine{"pref Speed 1e39", "out of range for a number"},
        BadLine{"input brake 1e39", "out of range for a number"},
        // Text that is not UTF-8, wherever it sits in the line.
        BadLine{"expect log \"\xff\"", "not UTF-8 text (byte 0xFF at column 13)"},
        BadLine{"fr\xc3obnicate", "not UTF-8 text (byte 0xC3 at column 3)"},
        BadLine{"spawn Gauge as \xed\xa0\x80", "not UTF-8"},
        BadLine{"spawn Gauge as \xc0\xaf", "not UTF-8"}));

TEST(Script, EveryBadLineIsReported) {
    dirtbike::Script s = ParseScript("wait 1\nbogus\nwait 1\nspawn Nope\n", "t");
    // The valid lines before and between the bad ones do not end the search, and the errors come
    // in the order of the lines.
    ASSERT_EQ(s.errors.size(), 2u);
    EXPECT_EQ(s.errors[0].line, 2);
    EXPECT_EQ(s.errors[1].line, 4);
}

TEST(Script, CommentsQuotesAndCompactOperators) {
    dirtbike::Script s = ParseScript(
        "  # only a comment\n"
        "\n"
        "expect Gauge.text = \"a # not a comment \\\"quoted\\\"\"   # a comment\n"
        "expect Gauge.level>=1.5\n"
        "expect Gauge.Twice( 4 ) = 8\n"
        "wait-until pref \"car_0_Gun\" = 2 3.5\n"
        "call Tally.Add 5\n"
        "set Gauge.target @Canvas/Panel\n",
        "t");
    // The message is read only when the check fails, so indexing the list is no problem while it
    // is empty.
    ASSERT_TRUE(s.errors.empty()) << s.errors[0].message;
    ASSERT_EQ(s.commands.size(), 6u);
    const Command& text = s.commands[0];
    EXPECT_EQ(text.line, 3);
    // The # inside the quotes belongs to the text, and the escaped quotes arrive without their
    // backslashes.
    EXPECT_EQ(text.expr.value.plain, "a # not a comment \"quoted\"");
    // The source keeps the line as written, escapes included, but drops the trailing comment and
    // the spaces around it.
    EXPECT_EQ(text.source, "expect Gauge.text = \"a # not a comment \\\"quoted\\\"\"");
    // The operator is recognised without spaces on either side of it.
    EXPECT_EQ(s.commands[1].expr.op, dirtbike::CompareOp::Ge);
    EXPECT_EQ(s.commands[1].expr.value.plain, 1.5);
    ASSERT_EQ(s.commands[2].expr.target.steps[0].args.size(), 1u);
    EXPECT_EQ(s.commands[2].expr.target.steps[0].args[0].plain, 4);
    EXPECT_EQ(s.commands[3].expr.kind, dirtbike::Expr::Kind::Pref);
    EXPECT_EQ(s.commands[3].expr.name, "car_0_Gun");
    // Two numbers follow the operator: the first, 2, is the value to compare with and the second,
    // 3.5, is the timeout in seconds.
    EXPECT_EQ(s.commands[3].timeout, 3.5);
    // An argument written after the target is stored in the target's last step, just as one in
    // parentheses would be. The value of a set, checked next, goes into the command's own argument
    // list instead.
    EXPECT_EQ(s.commands[4].target.steps[0].args[0].plain, 5);
    EXPECT_EQ(s.commands[5].args[0].kind, dirtbike::Literal::Kind::Object);
    EXPECT_EQ(s.commands[5].args[0].object, "Canvas/Panel");
}

TEST(Script, ValueForms) {
    using K = dirtbike::Literal::Kind;
    // The plain value matters only for the Plain kind; in the other rows nullptr merely fills the
    // place and is not compared. The null row is different: there a JSON null is the expected
    // value.
    struct Case {
        const char* text;
        K kind;
        engine::Json plain;
    };
    const Case cases[] = {
        {"3", K::Plain, 3},
        {"-2.5", K::Plain, -2.5},
        {"1e3", K::Plain, 1000.0},
        {"\"x y\"", K::Plain, "x y"},
        {"true", K::Plain, true},
        {"null", K::Plain, nullptr},
        {"[1, 2.5, \"a\"]", K::Plain, engine::Json::parse(R"([1, 2.5, "a"])")},
        {"@Label", K::Object, nullptr},
        {"@Label.Gauge", K::Component, nullptr},
        {"asset:cars.json", K::Asset, nullptr},
        {"clip:Jump", K::Asset, nullptr},
    };
    for (const Case& c : cases) {
        dirtbike::Literal v = dirtbike::ParseLiteral(c.text);
        EXPECT_EQ(v.kind, c.kind) << c.text;
        if (c.kind == K::Plain) {
            EXPECT_EQ(v.plain, c.plain) << c.text;
        }
    }
    // The dot separates the component type from the hierarchy path, so the slash stays in the
    // object's name and Gauge is cut off.
    EXPECT_EQ(dirtbike::ParseLiteral("@Canvas/Label.Gauge").object, "Canvas/Label");
    // The C function strtod would accept 0x10, nan and inf, so numbers need a stricter check than
    // that. The rest are a malformed number, an unclosed list, an object, prefixes with nothing
    // after them, and a bare word, which has to be quoted to count as text.
    for (const char* bad : {"0x10", "nan", "inf", "1.2.3", "[1, 2", "{}", "@", "asset:", "REGION1"})
        EXPECT_THROW(dirtbike::ParseLiteral(bad), dirtbike::ScriptFault) << bad;
}

}  // namespace
