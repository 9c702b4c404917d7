/*
 * Turns the text of a scenario script into a list of commands and a list of per-line errors,
 * without running any of them. ParseScript cuts the text into lines, has each one lexed into
 * tokens and hands them to a CommandReader, which finds the command word in a table and calls the
 * reader for its arguments. Expressions go through an ExprReader that advances the same token
 * cursor, so a command can go on reading where the expression ended. Names the registry knows are
 * checked here, before the run. A fault on one line is thrown as a ScriptFault, caught in
 * ParseScript and recorded, and parsing goes on with the next line.
 */
#include "apps/dirtbike/Script.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "apps/dirtbike/ScriptText.h"
#include "engine/core/Asset.h"
#include "engine/core/Reflection.h"
#include "engine/platform/KeyCode.h"
#include "engine/platform/Text.h"

namespace dirtbike {
namespace {

using engine::FindInvalidUtf8;
using namespace scripttext;

// ---- registry checks ------------------------------------------------------------------------

// The first step decides where a target starts, so it is checked before the run. Later steps
// depend on what a reference holds at run time and are checked when they are reached.
void CheckTarget(const Target& t, bool mustCall) {
    // The code from here on relies on Fail not returning: `type` is dereferenced without another
    // test.
    const engine::TypeInfo* type = engine::TypeRegistry::Find(t.type);
    if (!type) Fail("unknown type " + Quoted(t.type) + " in " + t.source);
    using K = engine::TypeInfo::Kind;
    if (type->kind == K::Record)
        Fail(t.source + ": a target starts at a component type, an asset type or a class, and " +
             Quoted(t.type) + " is a record type");
    // A target needs at least one step. The arguments written with the step help to choose among
    // operations of the same name, so they must be in place before this check runs;
    // CommandReader::Call appends its loose arguments first for that reason.
    const TargetStep& s = t.steps.front();
    const engine::OpInfo* op = ChooseOverload(*type, s.name, s.args);
    bool isField = type->FindField(s.name) || type->FindStatic(s.name);
    if (!op && !isField) Fail(t.type + " has no field or operation " + Quoted(s.name));
    // `call` means its last step to be the operation. With one step that is this step, even when
    // written without parentheses; with more steps, this first one counts as called only if it has
    // parentheses itself.
    bool callsHere = s.call || (mustCall && t.steps.size() == 1);
    if (callsHere && !op) Fail(t.type + "." + s.name + " is a field, not an operation");
    // The argument count is tested when the step is a call, or when the name can mean nothing but
    // an operation. An operation named in an expression without parentheses thus has to take no
    // arguments.
    if (op && (callsHere || !isField)) {
        size_t given = s.args.size();
        if (given != op->params.size())
            Fail(t.type + "." + s.name + " takes " + std::to_string(op->params.size()) +
                 " argument" + (op->params.size() == 1 ? "" : "s") + ", got " +
                 std::to_string(given));
    }
    // A name can be both a field and an operation. Without a call the field wins, so the instance
    // test below must look at the field and not at the overload that was found.
    if (isField && !callsHere) op = nullptr;
    // A member of an instance needs a type whose instances can be looked up, a component or an
    // asset. On any other class the first member has to be static, as nothing would supply the
    // object.
    bool needsInstance = op ? !op->isStatic : !type->FindStatic(s.name);
    if (needsInstance && type->kind != K::Component && type->kind != K::Asset)
        Fail(t.type + "." + s.name + " is not a class-level member");
}

// ---- expressions ----------------------------------------------------------------------------

std::optional<CompareOp> OpFromText(const std::string& s) {
    // These spellings must agree with CompareOpText, which turns the operators back into text.
    if (s == "=") return CompareOp::Eq;
    if (s == "!=") return CompareOp::Ne;
    if (s == "<") return CompareOp::Lt;
    if (s == "<=") return CompareOp::Le;
    if (s == ">") return CompareOp::Gt;
    if (s == ">=") return CompareOp::Ge;
    return std::nullopt;
}

// Takes a bare word or quoted text and refuses an operator, so a forgotten name as in `pref = 3`
// is reported at the `=` instead of becoming a key called "=".
std::string NameToken(const Token& t, const char* what) {
    if (t.kind == Token::Kind::Op)
        Fail(std::string("expected ") + what + ", got " + Quoted(t.text));
    return t.text;
}

// A word of the script language, what it makes and the reader that reads what follows it.
template <class Reader, class Kind>
struct WordForm {
    const char* word;
    Kind kind;
    void (Reader::*read)();  // null: the word takes nothing
};

// The form of `word` in `forms`, null when it has none.
template <class Form, size_t N>
const Form* FindForm(const Form (&forms)[N], std::string_view word) {
    // The match is exact and case-sensitive. N is deduced from the array, so a table declared
    // without a size must be defined above the function that searches it.
    for (const Form& f : forms)
        if (word == f.word) return &f;
    return nullptr;
}

// Reads an expression from tokens[at...]; `at` ends after it. The table below is the one place
// that spells the expression words; any other word is a target, and targets always hold a dot,
// so the words never clash with a type.
class ExprReader {
  public:
    // Holds references to the tokens and to the caller's cursor, and a view of the line; all three
    // must outlive the reader. Token offsets count from the start of `line`, so it has to be the
    // line the tokens were lexed from.
    ExprReader(const std::vector<Token>& tok, size_t& at, std::string_view line)
        : tok_(tok), at_(at), line_(line) {}

    Expr Read();

  private:
    using K = Expr::Kind;
    using Form = WordForm<ExprReader, Expr::Kind>;
    static const Form kForms[];

    bool More() const { return at_ < tok_.size(); }
    const Token& Need(const char* what) {
        // The message quotes the token before the cursor, so at least one must have been read
        // already. Read sees to that by taking the head token before it calls a form's reader.
        if (!More()) Fail(std::string("missing ") + what + " after " + Quoted(tok_[at_ - 1].text));
        return tok_[at_++];
    }
    CompareOp NeedOp() {
        const Token& t = Need("a comparison (=, !=, <, <=, >, >=)");
        // An operator token that is not a comparison ends in the same error as a word or quoted
        // text, since OpFromText gives nothing for it.
        auto op = t.kind == Token::Kind::Op ? OpFromText(t.text) : std::nullopt;
        if (!op) Fail("expected a comparison (=, !=, <, <=, >, >=), got " + Quoted(t.text));
        return *op;
    }
    // An optional `count N`.
    void Count(const char* what) {
        // Without the bare word `count` the cursor stays put and e_.count keeps its default. What
        // follows may belong to the command, such as the timeout of `wait-until`, so an unknown
        // word is not an error here.
        if (!More() || tok_[at_].kind != Token::Kind::Word || tok_[at_].text != "count") return;
        ++at_;
        Literal n = LiteralFromToken(Need("a count"));
        if (!n.plain.is_number_integer() || n.plain.get<long long>() < 0)
            Fail(std::string(what) + " count must be a whole number >= 0, got " + n.source);
        e_.count = n.plain.get<long long>();
    }
    // The expression as written, from token `first` to the last one read.
    std::string Source(size_t first) const {
        // Cut from the line itself rather than joined from tokens, so quotes and spacing stay as
        // the script has them. It needs at least one token read since `first`.
        return std::string(line_.substr(tok_[first].begin, tok_[at_ - 1].end - tok_[first].begin));
    }

    Expr Negated(size_t first);
    void Pref();
    void Event();
    void Active() { e_.name = NameToken(Need("a hierarchy path"), "a hierarchy path"); }
    void Text();
    void Scene() { e_.name = NameToken(Need("a scene name"), "a scene name"); }
    void Log();
    void Target(const Token& head);

    const std::vector<Token>& tok_;
    size_t& at_;
    std::string_view line_;
    Expr e_;
};

// Has to stand above Read: until this definition the array has no known size and FindForm could
// not deduce one. The kind given here is stored before the form's reader runs.
const ExprReader::Form ExprReader::kForms[] = {
    {"pref", K::Pref, &ExprReader::Pref},       {"event", K::Event, &ExprReader::Event},
    {"active", K::Active, &ExprReader::Active}, {"text", K::Text, &ExprReader::Text},
    {"scene", K::Scene, &ExprReader::Scene},    {"log", K::Log, &ExprReader::Log},
};

// Good for one expression per reader, because the result is moved out of e_ at the end. The cursor
// is left on the first token that is not part of the expression, and whether anything may follow
// is for the caller to decide.
Expr ExprReader::Read() {
    if (!More()) Fail("missing expression");
    size_t first = at_;
    const Token& head = tok_[at_++];
    bool word = head.kind == Token::Kind::Word;
    // Tested ahead of the table because `not` has no kind of its own: it marks the expression
    // behind it. Quoted "not" is no keyword, as the test asks for a bare word.
    if (word && head.text == "not") return Negated(first);
    const Form* form = word ? FindForm(kForms, head.text) : nullptr;
    if (form) {
        e_.kind = form->kind;
        (this->*form->read)();
    } else {
        Target(head);
    }
    // Taken after the form's reader, when the token before the cursor is the last one of the
    // expression.
    e_.source = Source(first);
    return std::move(e_);
}

Expr ExprReader::Negated(size_t first) {
    if (!More()) Fail("not: missing expression");
    // A second reader on the same cursor reads the operand, so this reader's e_ stays unused. For
    // `not not X` the inner Read returns an expression already negated, which the next line
    // refuses; setting the flag again would lose one of the two.
    Expr inner = ExprReader(tok_, at_, line_).Read();
    if (inner.negated) Fail("not not: say what is expected plainly");
    inner.negated = true;
    // Widens the source to start at the word `not`, which the inner reader did not see.
    inner.source = Source(first);
    return inner;
}

void ExprReader::Pref() {
    e_.name = NameToken(Need("a key"), "a key");
    e_.op = NeedOp();
    e_.value = LiteralFromToken(Need("a value"));
    if (e_.value.kind != Literal::Kind::Plain)
        Fail("stored values are numbers or text, got " + e_.value.source);
}

// event "NAME" [FIELD OP VALUE ...] [count N]: filters such as kind = "design", status = "Fail".
void ExprReader::Event() {
    e_.name = NameToken(Need("an event name"), "an event name");
    // Looks one token ahead: a word is a filter field only if an operator follows it. In `event
    // "Start" level >= 3 count 2` the loop takes `level >= 3`, stops at `count` and leaves `count
    // 2` to Count. In `wait-until event "Start" 5` no operator follows the 5, so it is left as the
    // timeout. A field named `count` cannot be filtered on.
    while (at_ + 1 < tok_.size() && tok_[at_].kind == Token::Kind::Word &&
           tok_[at_].text != "count" && tok_[at_ + 1].kind == Token::Kind::Op) {
        EventFilter f;
        f.field = tok_[at_++].text;
        if (!IsIdent(f.field)) Fail("event: bad field name " + Quoted(f.field));
        f.op = NeedOp();
        f.value = LiteralFromToken(Need("a value"));
        if (f.value.kind != Literal::Kind::Plain)
            Fail("event " + f.field + ": compare with a number, text, true/false or null, got " +
                 f.value.source);
        e_.filters.push_back(std::move(f));
    }
    Count("event");
}

void ExprReader::Text() {
    e_.name = NameToken(Need("a hierarchy path"), "a hierarchy path");
    e_.op = NeedOp();
    // Tested before the value is read, so `text PATH < 5` complains about the operator and not
    // about the missing quotes.
    if (e_.op != CompareOp::Eq && e_.op != CompareOp::Ne) Fail("text compares with = or != only");
    const Token& v = Need("quoted text");
    if (v.kind != Token::Kind::Text)
        Fail("text PATH = \"...\" needs quoted text, got " + Quoted(v.text));
    e_.value = LiteralFromToken(v);
}

void ExprReader::Log() {
    const Token& v = Need("quoted text");
    if (v.kind != Token::Kind::Text) Fail("log needs quoted text, got " + Quoted(v.text));
    // The quoted text goes into `name`, the field that the other word forms use for a key, path or
    // scene.
    e_.name = v.text;
    Count("log");
}

// TARGET OP VALUE, or TARGET alone (reads true).
void ExprReader::Target(const Token& head) {
    if (head.kind != Token::Kind::Word)
        Fail("expected a target (TYPE.member), got " + Quoted(head.text));
    e_.target = ParseTarget(head.text);
    // Passing false lets the target be a field as well as an operation. Only its first step is
    // checked; a wrong later step shows when the expression is evaluated.
    CheckTarget(e_.target, false);
    if (More() && tok_[at_].kind == Token::Kind::Op) {
        e_.kind = K::Compare;
        e_.op = NeedOp();
        e_.value = LiteralFromToken(Need("a value"));
    } else {
        // With no operator next, the token after the target is left alone: in `wait-until
        // TYPE.member 5` the 5 is the timeout, not a value to compare with.
        e_.kind = K::Truthy;
    }
}

// Moves the caller's `at` past the expression. For `wait-until pref coins >= 5 20` it goes in as 1
// and comes out as 5, the index of the 20, which Timeout then reads.
Expr ParseExpr(const std::vector<Token>& tok, size_t& at, std::string_view line) {
    return ExprReader(tok, at, line).Read();
}

// ---- commands -------------------------------------------------------------------------------

// `input` takes the fields of the registered driving-input record, so the names live in one place.
void CheckInputName(const std::string& name) {
    // The record is looked up by name at parse time, so a build that does not register it rejects
    // every `input` line before the run starts.
    const engine::TypeInfo* record = engine::TypeRegistry::Find("DriveInput");
    if (!record) Fail("input: this build has no driving controls");
    if (record->FindField(name)) return;
    std::string all;
    for (const engine::FieldInfo* f : record->AllFields())
        all += (all.empty() ? "" : " ") + f->name;
    Fail("input: unknown input " + Quoted(name) + " (one of " + all + ")");
}

// Seconds of a wait or a timeout: at least 0, at most a day.
double Seconds(const Token& t, const char* what) {
    // Both limits are inclusive: 0 and kMaxWaitSeconds itself pass. `what` starts the error
    // message, so a wait and a timeout are told apart.
    Literal v = LiteralFromToken(t);
    if (!v.plain.is_number() || v.plain.get<double>() < 0)
        Fail(std::string(what) + " must be a number >= 0, got " + v.source);
    if (v.plain.get<double>() > kMaxWaitSeconds)
        Fail(std::string(what) + " of " + v.source + " s is beyond the longest wait of " +
             std::to_string(static_cast<long long>(kMaxWaitSeconds)) + " s (a day)");
    return v.plain.get<double>();
}

// A number that must fit the single-precision floats the game stores and drives with.
void CheckFitsFloat(const Literal& v, const std::string& what) {
    // JSON numbers are held as doubles, so 1e39 parses without trouble but turns infinite as a
    // float, and that is what is caught here. Values that are not numbers pass; their type is the
    // caller's concern.
    if (v.plain.is_number() && !std::isfinite(static_cast<float>(v.plain.get<double>())))
        Fail(what + ": " + v.source + " is out of range for a number (beyond 3.4e38)");
}

// Reads one command line's tokens from left to right; each command with arguments has a reader
// of its own, and the table below is the one place that spells the command words.
class CommandReader {
  public:
    // The token list must not be empty, since its first entry is read at once, and it must outlive
    // the reader: word_ refers to the text inside that token. Reading starts at index 1, just
    // behind the command word.
    CommandReader(const std::vector<Token>& tok, std::string_view line)
        : tok_(tok), line_(line), word_(tok[0].text) {}

    Command Read();

  private:
    using K = Command::Kind;
    using Form = WordForm<CommandReader, Command::Kind>;
    static const Form kForms[];

    bool More() const { return at_ < tok_.size(); }
    const Token& Need(const char* what) {
        if (!More()) Fail(word_ + ": missing " + what);
        return tok_[at_++];
    }
    // An optional `as NAME`.
    void Alias() {
        // Nothing left means no alias. Anything else than the bare word `as` is an error, so this
        // has to be the last thing a command reads.
        if (!More()) return;
        if (tok_[at_].kind != Token::Kind::Word || tok_[at_].text != "as")
            Fail(word_ + ": expected \"as NAME\", got " + Quoted(tok_[at_].text));
        ++at_;
        c_.alias = NameToken(Need("a name after \"as\""), "a name");
    }
    // Returns the chosen word. `all` grows while the options are tried, so when none matches it
    // holds the complete list for the message, for example "available|unavailable".
    std::string Choice(std::initializer_list<const char*> options, const char* what) {
        const Token& t = Need(what);
        std::string all;
        for (const char* o : options) {
            if (t.text == o) return t.text;
            all += (all.empty() ? "" : "|") + std::string(o);
        }
        Fail(word_ + ": expected " + all + ", got " + Quoted(t.text));
    }
    // An optional timeout in seconds.
    void Timeout() {
        if (!More()) return;
        // Tests for a number first, so that a stray word is reported as a missing timeout; Seconds
        // then checks the range.
        if (tok_[at_].kind != Token::Kind::Word || !ParseNumber(tok_[at_].text))
            Fail(word_ + ": expected a timeout in seconds, got " + Quoted(tok_[at_].text));
        c_.timeout = Seconds(tok_[at_++], "the timeout");
    }
    // A target (TYPE.member) as the next word.
    Target NeedTarget(const char* what) {
        const Token& t = Need(what);
        if (t.kind != Token::Kind::Word)
            Fail(word_ + ": expected " + what + ", got " + Quoted(t.text));
        // Parses the target without checking it against the registry. That is left to the caller,
        // because `call` still has to add arguments that influence the check.
        return ParseTarget(t.text);
    }

    void SceneName() { c_.name = NameToken(Need("a scene name"), "a scene name"); }
    void HierarchyPath() { c_.name = NameToken(Need("a hierarchy path"), "a hierarchy path"); }
    void Pref();
    void Spawn();
    void Instantiate();
    void Screenshot();
    void Set();
    void Call();
    void Input();
    void Key();
    void Wait() { c_.seconds = Seconds(Need("seconds"), "wait"); }
    void WaitFrames();
    void WaitScene() {
        SceneName();
        Timeout();
    }
    void WaitUntil() {
        c_.expr = ParseExpr(tok_, at_, line_);
        Timeout();
    }
    void Ads();
    void Autopilot() { c_.option = Choice({"on", "off"}, "on or off"); }
    void Bot();
    void Expect() { c_.expr = ParseExpr(tok_, at_, line_); }
    void If();

    const std::vector<Token>& tok_;
    std::string_view line_;
    const std::string& word_;
    size_t at_ = 1;
    Command c_;
};

// Must stand above Read for the array size to be known. A null reader suits a command without
// arguments: whatever follows `quit` is then caught by Read's test for leftover tokens.
const CommandReader::Form CommandReader::kForms[] = {
    {"pref", K::Pref, &CommandReader::Pref},
    {"start", K::Start, &CommandReader::SceneName},
    {"spawn", K::Spawn, &CommandReader::Spawn},
    {"instantiate", K::Instantiate, &CommandReader::Instantiate},
    {"load", K::Load, &CommandReader::SceneName},
    {"screenshot", K::Screenshot, &CommandReader::Screenshot},
    {"set", K::Set, &CommandReader::Set},
    {"call", K::Call, &CommandReader::Call},
    {"click", K::Click, &CommandReader::HierarchyPath},
    {"mouse", K::Mouse, &CommandReader::HierarchyPath},
    {"input", K::Input, &CommandReader::Input},
    {"hold", K::Hold, &CommandReader::Key},
    {"release", K::Release, &CommandReader::Key},
    {"tap", K::Tap, &CommandReader::Key},
    {"wait", K::Wait, &CommandReader::Wait},
    {"wait-frames", K::WaitFrames, &CommandReader::WaitFrames},
    {"wait-scene", K::WaitScene, &CommandReader::WaitScene},
    {"wait-until", K::WaitUntil, &CommandReader::WaitUntil},
    {"ads", K::Ads, &CommandReader::Ads},
    {"autopilot", K::Autopilot, &CommandReader::Autopilot},
    {"bot", K::Bot, &CommandReader::Bot},
    {"expect", K::Expect, &CommandReader::Expect},
    {"if", K::If, &CommandReader::If},
    {"quit", K::Quit, nullptr},
};

Command CommandReader::Read() {
    if (tok_[0].kind != Token::Kind::Word) Fail("expected a command, got " + Quoted(word_));
    const Form* form = FindForm(kForms, word_);
    if (!form) Fail("unknown command " + Quoted(word_));
    c_.kind = form->kind;
    if (form->read) (this->*form->read)();
    // One test for surplus tokens on behalf of every command, so the individual readers may simply
    // stop when they have what they need. A reader that deals with the rest of the line in another
    // way must move at_ to the end, as If does.
    if (More()) Fail(word_ + ": unexpected " + Quoted(tok_[at_].text));
    return std::move(c_);
}

void CommandReader::Pref() {
    c_.name = NameToken(Need("a key"), "a key");
    Literal v = LiteralFromToken(Need("a value"));
    if (v.kind != Literal::Kind::Plain || !(v.plain.is_number() || v.plain.is_string()))
        Fail("pref: the value is a number or \"text\", got " + v.source);
    // The key is shortened for the message only; c_.name keeps it whole.
    CheckFitsFloat(v, "pref " + engine::ShortenText(c_.name));
    c_.args.push_back(std::move(v));
}

// spawn TYPE [TYPE...] [as NAME]: one object, its components added in the order written.
void CommandReader::Spawn() {
    c_.name = NameToken(Need("a component type"), "a component type");
    // The first type is held twice, as `name` and as the first entry of `types`, so `types` is the
    // full list in the order the components are added.
    c_.types.push_back(c_.name);
    // Stops at the bare word `as` and leaves it for Alias. The types are checked after the loop,
    // once the whole list is known.
    while (More() && !(tok_[at_].kind == Token::Kind::Word && tok_[at_].text == "as"))
        c_.types.push_back(NameToken(tok_[at_++], "a component type"));
    for (const std::string& name : c_.types) {
        const engine::TypeInfo* t = ComponentType(name);
        if (!t->addComponent) Fail("spawn: " + name + " cannot be added to an object");
    }
    Alias();
}

void CommandReader::Instantiate() {
    c_.name = NameToken(Need("a prefab name"), "a prefab name");
    Alias();
}

void CommandReader::Screenshot() {
    const Token& t = Need("a file name");
    if (t.kind == Token::Kind::Op) Fail("screenshot: expected a file name, got " + Quoted(t.text));
    c_.name = t.text;
    if (c_.name.empty()) Fail("screenshot: the file name is empty");
}

void CommandReader::Set() {
    c_.target = NeedTarget("a target (TYPE.field)");
    // Only the last step may not be a call, since that is where the value goes; calls on the way
    // to it are allowed.
    if (c_.target.steps.back().call)
        Fail("set: " + c_.target.source + " is an operation call, not a field");
    CheckTarget(c_.target, false);
    // The equals sign is optional: `set TYPE.field = 3` and `set TYPE.field 3` give the same
    // command.
    if (More() && tok_[at_].kind == Token::Kind::Op && tok_[at_].text == "=") ++at_;
    c_.args.push_back(LiteralFromToken(Need("a value")));
}

// call TYPE.Operation(ARGS) or call TYPE.Operation ARG ARG...
void CommandReader::Call() {
    c_.target = NeedTarget("a target (TYPE.Operation)");
    TargetStep& last = c_.target.steps.back();
    // Arguments come in one of two forms. Mixing them, as in `call TYPE.Op(1) 2`, is refused
    // instead of joining the lists.
    if (last.call && More())
        Fail("call: give the arguments either in parentheses or after the target");
    while (More()) last.args.push_back(LiteralFromToken(tok_[at_++]));
    // Both forms end up alike: `call TYPE.Op 1 2` leaves args 1 and 2 and the call flag set, as if
    // written with parentheses. This must precede CheckTarget, which picks the overload and counts
    // the arguments from this step.
    last.call = true;
    CheckTarget(c_.target, true);
}

void CommandReader::Input() {
    c_.name = NameToken(Need("an input name"), "an input name");
    CheckInputName(c_.name);
    Literal v = LiteralFromToken(Need("a value"));
    // true and false become 1 and 0 before the number test, so that buttons and axes share one
    // numeric argument.
    if (v.plain.is_boolean()) v.plain = v.plain.get<bool>() ? 1.0 : 0.0;
    if (!v.plain.is_number()) Fail("input: the value is a number or true/false, got " + v.source);
    CheckFitsFloat(v, "input " + c_.name);
    c_.args.push_back(std::move(v));
}

// hold, release, tap: a key by its name.
void CommandReader::Key() {
    c_.name = NameToken(Need("a key"), "a key");
    // The name is only proved to be a known key; the command keeps the name and not the code.
    if (!engine::KeyCodeFromName(c_.name)) Fail(word_ + ": unknown key " + Quoted(c_.name));
}

// bot on [SETTING [SEED]] | bot off: SETTING from 0 (careful) to 1 (reckless), SEED a whole number.
void CommandReader::Bot() {
    c_.option = Choice({"on", "off"}, "on or off");
    // After `off`, a further word is not read here and so fails as unexpected in Read. With `on`
    // alone, reckless and seed keep their defaults.
    if (c_.option == "off" || !More()) return;
    Literal setting = LiteralFromToken(Need("a setting"));
    if (!setting.plain.is_number() || setting.plain.get<double>() < 0 ||
        setting.plain.get<double>() > 1)
        Fail("bot on: the setting runs from 0 (careful) to 1 (reckless), got " + setting.source);
    c_.reckless = setting.plain.get<double>();
    if (!More()) return;
    Literal seed = LiteralFromToken(Need("a seed"));
    // The upper bound is the largest 32-bit signed integer, which keeps the seed within the int
    // that BotControl::setEnabled takes.
    if (!seed.plain.is_number_integer() || seed.plain.get<long long>() < 0 ||
        seed.plain.get<long long>() > 2147483647)
        Fail("bot on: the seed is a whole number from 0 to 2147483647, got " + seed.source);
    c_.seed = seed.plain.get<long long>();
}

void CommandReader::WaitFrames() {
    Literal v = LiteralFromToken(Need("a frame count"));
    if (!v.plain.is_number_integer() || v.plain.get<long long>() < 0)
        Fail("wait-frames: the count is a whole number >= 0, got " + v.source);
    c_.frames = v.plain.get<long long>();
    // The same limit as for `wait`, counted at 60 frames a second: a day of 86,400 s is 5,184,000
    // frames.
    if (c_.frames > static_cast<long long>(kMaxWaitSeconds) * 60)
        Fail("wait-frames " + v.source + " is beyond the longest wait of a day (" +
             std::to_string(static_cast<long long>(kMaxWaitSeconds) * 60) + " frames)");
}

// ads rewarded available|unavailable, ads next-video complete|skip|fail, ads init success|silent
void CommandReader::Ads() {
    // The first word decides which second words are valid, so `ads init skip` fails although
    // `skip` is a valid outcome for `next-video`.
    c_.name = Choice({"rewarded", "next-video", "init"}, "rewarded, next-video or init");
    if (c_.name == "rewarded")
        c_.option = Choice({"available", "unavailable"}, "available or unavailable");
    else if (c_.name == "next-video")
        c_.option = Choice({"complete", "skip", "fail"}, "complete, skip or fail");
    else
        c_.option = Choice({"success", "silent"}, "success or silent");
}

// Declared ahead because If parses the command after `then` with the function that itself creates
// a CommandReader.
Command ParseCommand(const std::vector<Token>& tok, std::string_view line);

// if EXPR then COMMAND: one command, run when the expression holds as the line is reached (a
// screen that only some runs show, such as the consent question of a first launch).
void CommandReader::If() {
    c_.expr = ParseExpr(tok_, at_, line_);
    const Token& then = Need("\"then COMMAND\" after the expression");
    if (then.kind != Token::Kind::Word || then.text != "then")
        Fail("if: expected \"then\" after the expression, got " + Quoted(then.text));
    if (!More()) Fail("if: missing the command after \"then\"");
    // In `if active "Ok" then click "Ok"` the cursor is at 4 once `then` is read, so `rest` holds
    // `click` and "Ok". The copy makes the inner command word the first token, where a
    // CommandReader expects it. Its offsets still refer to the whole line, which is why line_ is
    // passed on unchanged.
    std::vector<Token> rest(tok_.begin() + static_cast<std::ptrdiff_t>(at_), tok_.end());
    // Marks the outer line as used up, or Read would report the inner command as unexpected. The
    // inner reader makes its own test for leftovers.
    at_ = tok_.size();
    Command inner = ParseCommand(rest, line_);
    inner.text =
        std::string(line_.substr(rest.front().begin, rest.back().end - rest.front().begin));
    // Tested after parsing, so a malformed inner command is reported for its own mistake first.
    // Refusing `if` here keeps conditions one level deep, and `pref` and `start` belong before the
    // start scene loads, when there is no scene to ask about.
    if (inner.kind == K::Pref || inner.kind == K::Start || inner.kind == K::If)
        Fail("if: " + rest[0].text + " cannot be run on a condition");
    c_.then.push_back(std::move(inner));
}

Command ParseCommand(const std::vector<Token>& tok, std::string_view line) {
    return CommandReader(tok, line).Read();
}

}  // namespace

std::string_view CompareOpText(CompareOp op) {
    // Has no default case, so a compiler that warns about unhandled enumerators can point here
    // when one is added. The "?" answers for a value outside the enumeration.
    switch (op) {
        case CompareOp::Eq:
            return "=";
        case CompareOp::Ne:
            return "!=";
        case CompareOp::Lt:
            return "<";
        case CompareOp::Le:
            return "<=";
        case CompareOp::Gt:
            return ">";
        case CompareOp::Ge:
            return ">=";
    }
    return "?";
}

// Does not throw for a bad script line: the caller has to look at `errors`, since `commands` then
// lacks the lines that failed.
Script ParseScript(std::string_view text, std::string name) {
    Script script;
    script.name = std::move(name);
    int lineNo = 0;
    size_t pos = 0;
    // `<=` lets an empty text, or the empty piece after a final newline, count as one more line;
    // it yields no tokens and so no command.
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        std::string_view line =
            text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        // Drops the carriage return of a CRLF line ending, which would otherwise stay at the end
        // of the line.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Counted before anything can fail, so blank and faulty lines keep the numbers in step
        // with the file.
        ++lineNo;
        try {
            // Done before lexing, so that no token or message is built from broken text. The
            // column counts bytes from 1.
            if (size_t bad = FindInvalidUtf8(line); bad != std::string_view::npos)
                Fail(fmt::format("the line is not UTF-8 text (byte 0x{:02X} at column {})",
                                 static_cast<unsigned char>(line[bad]), bad + 1));
            std::vector<Token> tokens = Lex(line);
            if (!tokens.empty()) {
                Command c = ParseCommand(tokens, line);
                c.line = lineNo;
                // From the start of the first token to the end of the last, so indentation and
                // whatever the lexer skips at the end are left out.
                c.text = std::string(
                    line.substr(tokens.front().begin, tokens.back().end - tokens.front().begin));
                c.source = engine::ShortenText(c.text, 240);
                // The conditional command gets the line number and source of the whole `if` line,
                // so its messages show the line as written; its own `text`, set in If, stays the
                // part after `then`.
                for (Command& inner : c.then) {
                    inner.line = lineNo;
                    inner.source = c.source;
                }
                script.commands.push_back(std::move(c));
            }
        } catch (const ScriptFault& f) {
            // The command under construction is dropped with the exception, and the loop goes on,
            // so one pass collects the faults of all lines, at most one for each.
            script.errors.push_back({lineNo, f.message});
        }
        // Has to come before the step forward: npos + 1 wraps to 0 and would start the text over
        // again without end.
        if (nl == std::string_view::npos) break;
        pos = nl + 1;
    }
    return script;
}

}  // namespace dirtbike
