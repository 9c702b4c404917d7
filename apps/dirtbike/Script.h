// Scenario scripts: one command a line, `#` starts a comment, "quoted text" with \" \\ \n \t
// escapes. ParseScript turns the text into commands and checks every name it can check before
// anything runs (types, first members, keys, input names), so a typo stops the run up front with
// its line number instead of half-way through.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflection.h"

namespace dirtbike {

using engine::Json;

// A value written in a script: a number, "text", true/false, null, a [list], @NAME (an object),
// @NAME.TYPE (its component), asset:FILE or clip:NAME (or another registered asset scheme).
struct Literal {
    enum class Kind { Plain, Object, Component, Asset };
    Kind kind = Kind::Plain;
    Json plain;             // Plain
    std::string object;     // Object, Component: the object's name or hierarchy path
    std::string component;  // Component: the type name
    std::string asset;      // Asset: "scheme:name" as written
    std::string source;     // as written, for messages
};

// One dotted step of a target: `name`, `name(args)` or `name[2]`.
struct TargetStep {
    std::string name;
    bool call = false;
    std::vector<Literal> args;
    std::vector<size_t> indices;
};

// TYPE.member[.member...]: the first live component of TYPE or a class-level member of TYPE.
struct Target {
    std::string type;
    std::vector<TargetStep> steps;  // never empty
    std::string source;
};

enum class CompareOp { Eq, Ne, Lt, Le, Gt, Ge };
std::string_view CompareOpText(CompareOp op);

// `event "NAME" FIELD OP VALUE`: a field the analytics layer keeps with the event (its kind, or
// one of its parameters such as status).
struct EventFilter {
    std::string field;
    CompareOp op = CompareOp::Eq;
    Literal value;
};

struct Expr {
    enum class Kind {
        Compare,  // TARGET OP VALUE
        Truthy,   // TARGET (reads true)
        Pref,     // pref KEY OP VALUE
        Event,    // event "NAME" [FIELD OP VALUE ...] [count N]
        Active,   // active PATH
        Text,     // text PATH = "..."  (or !=)
        Scene,    // scene NAME
        Log,      // log "substring" [count N]
    };
    Kind kind = Kind::Compare;
    bool negated = false;  // `not EXPR`
    Target target;
    CompareOp op = CompareOp::Eq;
    Literal value;
    std::string name;  // pref key, event name, hierarchy path, scene name, log text
    std::vector<EventFilter> filters;
    std::optional<long long> count;
    std::string source;
};

struct Command {
    enum class Kind {
        Pref,
        Start,
        Spawn,
        Instantiate,
        Load,
        Set,
        Call,
        Click,
        Mouse,
        Input,
        Hold,
        Release,
        Tap,
        Wait,
        WaitFrames,
        WaitScene,
        WaitUntil,
        Ads,
        Autopilot,
        Bot,
        Expect,
        If,
        Screenshot,
        Quit
    };
    Kind kind = Kind::Quit;
    int line = 0;
    std::string source;  // the line as written, comment and outer blanks removed (shortened)
    std::string text;    // the command in full (an `if`'s command: what follows "then"), as a
                         // recording of the run keeps it
    std::string name;    // pref key, scene, type, prefab, path, input name, key name, ads subject,
                         // screenshot file
    std::vector<std::string> types;  // spawn: every component type, in order
    std::string alias;               // `as NAME`
    std::string option;              // ads: the choice; autopilot, bot: on/off
    double reckless = 0.5;           // bot on: its setting, 0 (careful) to 1 (reckless)
    long long seed = 1;              // bot on: its seed
    Target target;
    std::vector<Literal> args;  // pref, set, input: one value; call: its arguments
    Expr expr;
    std::vector<Command> then;  // if: the one command run when `expr` holds
    double seconds = 0;         // wait
    long long frames = 0;       // wait-frames
    std::optional<double> timeout;
};

struct ScriptError {
    int line = 0;  // 0: not tied to a line
    std::string message;
};

struct Script {
    std::string name;
    std::vector<Command> commands;
    std::vector<ScriptError> errors;
};

// Parses and checks a whole script; every bad line gets its own error.
Script ParseScript(std::string_view text, std::string name);

// Parts usable on their own (expressions typed elsewhere, tests). They throw ScriptFault.
struct ScriptFault {
    std::string message;
};
Literal ParseLiteral(std::string_view text);
Target ParseTarget(std::string_view text);

// Overloads share a name: among those taking as many arguments as given, the first whose
// parameters all take the written values (a whole number prefers an integer parameter, text a
// text parameter, @NAME a reference...); else the first taking that many; else the first of the
// name. Null when the type has no operation of that name.
const engine::OpInfo* ChooseOverload(const engine::TypeInfo& type, std::string_view name,
                                     const std::vector<Literal>& args);

// Whether a target starts at a class-level member (it needs no live component).
bool StartsClassLevel(const Target& t);

// Longest waits and timeouts a script may ask for; beyond them a number is surely a mistake.
inline constexpr double kMaxWaitSeconds = 24 * 60 * 60;

}  // namespace dirtbike
