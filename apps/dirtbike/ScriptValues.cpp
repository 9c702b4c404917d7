/*
 * Turns the text of a script line into tokens, and tokens into the literals and targets that
 * commands act on. Lex splits a line and LiteralFromToken reads one token as a value. ParseTarget
 * walks a dotted path itself but sends each call argument back through SplitArgs and
 * SingleLiteral, so a nested value follows the same rules as one at the top level. ChooseOverload
 * and StartsClassLevel then match what was read against the registered types. Errors in the text
 * leave through Fail as a ScriptFault, and nothing is kept between calls.
 */
#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

#include "apps/dirtbike/ScriptText.h"
#include "engine/core/Asset.h"
#include "engine/core/Limits.h"
#include "engine/core/Reflection.h"
#include "engine/platform/KeyCode.h"
#include "engine/platform/Text.h"

namespace dirtbike {
namespace scripttext {

// Because this cannot return, ReadQuoted and LiteralFromToken may end in a Fail call with no
// return after it. If it ever returned, they would run off their end.
[[noreturn]] void Fail(std::string message) {
    throw ScriptFault{std::move(message)};
}

// Shortening makes this fit for messages but not for data: a long text loses part of itself here,
// so parsed values are taken from the token instead.
std::string Quoted(std::string_view s) {
    return "\"" + engine::ShortenText(s) + "\"";
}

// ---- lexing ---------------------------------------------------------------------------------

bool IsOpChar(char c) {
    return c == '=' || c == '!' || c == '<' || c == '>';
}

// Reads a quoted string starting at s[i] == '"'; i ends after the closing quote.
std::string ReadQuoted(std::string_view s, size_t& i) {
    std::string out;
    // The first ++i steps over the opening quote, so the caller must have s[i] on it.
    for (++i; i < s.size(); ++i) {
        char c = s[i];
        if (c == '"') {
            ++i;
            return out;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash as the last character has nothing to escape, so the loop ends and the text
        // is reported as not closed.
        if (++i >= s.size()) break;
        switch (s[i]) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            default:
                Fail(std::string("unknown escape \\") + s[i] + " in quoted text");
        }
    }
    Fail("quoted text is not closed");
}

// Words run to the next blank, quote or comparison sign; brackets and parentheses keep what is
// inside them (blanks and quoted text included) in the word, so `Foo.Bar("a b", 2)` and
// `[1, 2, 3]` are single words.
std::vector<Token> Lex(std::string_view s) {
    std::vector<Token> out;
    size_t i = 0;
    while (i < s.size()) {
        char c = s[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        // A # starts a comment that runs to the end of the line. This is tested only where a token
        // would begin, so a#b stays one word and a # inside quotes stays text.
        if (c == '#') break;
        Token t;
        // begin and end are offsets into s and count the quotes: "a b" at the start of a line
        // spans 0 to 5, though its text has 3 characters.
        t.begin = i;
        if (c == '"') {
            t.kind = Token::Kind::Text;
            t.text = ReadQuoted(s, i);
        } else if (IsOpChar(c)) {
            t.kind = Token::Kind::Op;
            // Looks one character ahead to take <=, >=, != and == as single signs. == is then
            // stored as =, so later readers meet one spelling of equality.
            bool two = i + 1 < s.size() && s[i + 1] == '=';
            t.text = std::string(s.substr(i, two ? 2 : 1));
            i += two ? 2 : 1;
            if (t.text == "!") Fail("\"!\" is not a comparison (use !=)");
            if (t.text == "==") t.text = "=";
        } else {
            // Blanks, quotes and comparison signs end a word only at depth 0. In Foo.Bar(1, 2) = 3
            // the blank after the comma is kept at depth 1, and the one after the closing
            // parenthesis ends the word.
            int depth = 0;
            while (i < s.size()) {
                char d = s[i];
                if (depth == 0 &&
                    (std::isspace(static_cast<unsigned char>(d)) || d == '"' || IsOpChar(d)))
                    break;
                if (d == '(' || d == '[')
                    ++depth;
                else if (d == ')' || d == ']') {
                    if (--depth < 0) Fail("unbalanced \"" + std::string(1, d) + "\"");
                } else if (d == '"') {
                    // Called just to move i past the quoted part, so that brackets inside quotes
                    // are not counted. The unescaped result is dropped and the word keeps its raw
                    // spelling, because arguments are lexed again later and must not be unescaped
                    // twice.
                    ReadQuoted(s, i);
                    continue;
                }
                ++i;
            }
            if (depth != 0)
                Fail("unbalanced brackets in " + Quoted(s.substr(t.begin, i - t.begin)));
            t.text = std::string(s.substr(t.begin, i - t.begin));
        }
        t.end = i;
        out.push_back(std::move(t));
    }
    return out;
}

// ---- values ---------------------------------------------------------------------------------

bool IsIdent(std::string_view s) {
    // The casts are needed: isalpha and isalnum are undefined for negative values, which a plain
    // char may hold for bytes outside ASCII.
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

// Tries a whole number first and a float when characters are left over: 12 becomes an integer,
// while 1.5 stops at the point and goes on to strtod. A word that is no number gives nothing
// rather than an error, so the caller can try other forms.
std::optional<Json> ParseNumber(std::string_view s) {
    if (s.empty()) return std::nullopt;
    // from_chars does not accept a leading plus, so it is dropped first; a lone + is then empty
    // and no number.
    std::string_view body = s[0] == '+' ? s.substr(1) : s;
    if (body.empty()) return std::nullopt;
    long long i = 0;
    auto [p, ec] = std::from_chars(body.data(), body.data() + body.size(), i);
    if (ec == std::errc() && p == body.data() + body.size()) return Json(i);
    // Written as a whole number, read as one: never rounded into a float on the way.
    if (ec == std::errc::result_out_of_range && p == body.data() + body.size())
        Fail("the whole number " + Quoted(s) + " is beyond what a number here holds (" +
             std::to_string(std::numeric_limits<long long>::min()) + " to " +
             std::to_string(std::numeric_limits<long long>::max()) + ")");
    // Plain decimal notation only: no hex, inf or nan.
    for (char c : body)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' ||
              c == 'e' || c == 'E'))
            return std::nullopt;
    // strtod needs a terminating zero, which a string_view does not promise, hence the copy. The
    // end pointer check refuses leftovers, as in 1.2.3, and isfinite refuses 1e999, which
    // overflows to infinity.
    std::string copy(body);
    char* endp = nullptr;
    double d = std::strtod(copy.c_str(), &endp);
    if (endp != copy.c_str() + copy.size() || !std::isfinite(d)) return std::nullopt;
    return Json(d);
}

// Callers need no null check on the result, since an unknown name and a type of another kind both
// throw.
const engine::TypeInfo* ComponentType(const std::string& name) {
    const engine::TypeInfo* t = engine::TypeRegistry::Find(name);
    if (!t) Fail("unknown type " + Quoted(name));
    if (t->kind != engine::TypeInfo::Kind::Component)
        Fail(Quoted(name) + " is not a component type");
    return t;
}

// The forms are tried in a fixed order: quoted text, keywords, number, list, reference, asset.
// Quoted text returns first, so "true" or "12" in quotes stays a string.
Literal LiteralFromToken(const Token& t) {
    Literal v;
    v.source = t.kind == Token::Kind::Text ? Quoted(t.text) : t.text;
    if (t.kind == Token::Kind::Text) {
        v.plain = t.text;
        return v;
    }
    if (t.kind == Token::Kind::Op) Fail("expected a value, got " + Quoted(t.text));
    const std::string& s = t.text;
    if (s == "true" || s == "false") {
        v.plain = s == "true";
        return v;
    }
    if (s == "null") {
        v.plain = nullptr;
        return v;
    }
    if (auto n = ParseNumber(s)) {
        v.plain = *n;
        return v;
    }
    if (s[0] == '[') {
        // The nesting check comes before the parser, so a list it refuses is not parsed at all.
        // The parse call has exceptions turned off: bad JSON such as [1, x] comes back as a
        // discarded value and is reported as a script error.
        if (std::string deep = engine::limits::CheckNesting(s); !deep.empty())
            Fail("list " + Quoted(s) + " is " + deep);
        Json j = Json::parse(s, nullptr, false);
        if (j.is_discarded() || !j.is_array())
            Fail("bad list " + s + " (write it as JSON: [1, 2, 3])");
        v.plain = std::move(j);
        return v;
    }
    if (s[0] == '@') {
        std::string ref = s.substr(1);
        if (ref.empty()) Fail("\"@\" needs an object name");
        // Splits at the last point, so an object name may hold points itself: @Track.Ramp.Collider
        // is object Track.Ramp and component Collider. It follows that a name with a point in it
        // needs a type after it.
        size_t dot = ref.rfind('.');
        if (dot != std::string::npos) {
            v.kind = Literal::Kind::Component;
            v.object = ref.substr(0, dot);
            v.component = ref.substr(dot + 1);
            if (v.object.empty() || v.component.empty())
                Fail("bad reference " + s + " (@NAME or @NAME.TYPE)");
            // Called for its check alone, so a misspelt type is reported while the script is read.
            // Whether the object exists is not looked at here.
            ComponentType(v.component);
        } else {
            v.kind = Literal::Kind::Object;
            v.object = ref;
        }
        return v;
    }
    // The whole word, scheme included, is stored as the asset. An unknown scheme, or a word that
    // starts with the colon, falls through to the general error below.
    if (size_t colon = s.find(':'); colon != std::string::npos && colon > 0) {
        std::string scheme = s.substr(0, colon);
        if (scheme == "asset" || scheme == "clip" || engine::AssetSchemes::Has(scheme)) {
            if (colon + 1 == s.size()) Fail(s + " needs a name after the colon");
            v.kind = Literal::Kind::Asset;
            v.asset = s;
            return v;
        }
    }
    Fail("bad value " + Quoted(s) +
         " (a number, \"text\", true, false, null, [list], @NAME, @NAME.TYPE, asset:FILE or "
         "clip:NAME)");
}

// Splits "a, "b,c", [1, 2]" at top-level commas.
std::vector<std::string> SplitArgs(std::string_view s) {
    std::vector<std::string> out;
    std::string cur;
    int depth = 0;
    // Tells no arguments from a blank one. Blank input gives an empty list, while "1," gives "1"
    // and an empty piece, which ParseTarget reports as an empty argument.
    bool any = false;
    for (size_t i = 0; i < s.size();) {
        char c = s[i];
        if (c == '"') {
            // The quoted part is copied with its quotes and escapes, since SingleLiteral lexes the
            // piece again. Commas inside it do not split.
            size_t start = i;
            ReadQuoted(s, i);
            cur += s.substr(start, i - start);
            any = true;
            continue;
        }
        if (c == '(' || c == '[') ++depth;
        if (c == ')' || c == ']') --depth;
        if (c == ',' && depth == 0) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
            if (!std::isspace(static_cast<unsigned char>(c))) any = true;
        }
        ++i;
    }
    if (any || !out.empty()) out.push_back(cur);
    return out;
}

Literal SingleLiteral(std::string_view text) {
    std::vector<Token> tokens = Lex(text);
    // Blank text or a lone comment has no token and 1 2 has two, so both fail here.
    if (tokens.size() != 1) Fail("expected one value, got " + Quoted(text));
    return LiteralFromToken(tokens[0]);
}

}  // namespace scripttext

using namespace scripttext;

Literal ParseLiteral(std::string_view text) {
    return SingleLiteral(text);
}

namespace {

// How well a written value suits a parameter: 0 not at all, higher is better.
int Fit(const Literal& v, const engine::ValueType& p) {
    using VK = engine::ValueType::Kind;
    // A reference fits its own kind best but is also accepted for the other kind at a lower score,
    // so an overload that takes the exact kind wins.
    switch (v.kind) {
        case Literal::Kind::Object:
            return p.kind == VK::ObjectRef ? 2 : p.kind == VK::ComponentRef ? 1 : 0;
        case Literal::Kind::Component:
            return p.kind == VK::ComponentRef ? 2 : p.kind == VK::ObjectRef ? 1 : 0;
        case Literal::Kind::Asset:
            return p.kind == VK::AssetRef ? 2 : 0;
        case Literal::Kind::Plain:
            break;
    }
    const Json& j = v.plain;
    // An exact kind scores 2 and a looser match 1. So 3 scores 2 for Int and 1 for Float, 3.5 does
    // not fit Int, and null fits just the three reference kinds.
    switch (p.kind) {
        case VK::Bool:
            return j.is_boolean() ? 2 : 0;
        case VK::Int:
            return j.is_number_integer() ? 2 : 0;
        case VK::Float:
            return j.is_number_float() ? 2 : j.is_number() ? 1 : 0;
        case VK::String:
            return j.is_string() ? 2 : 0;
        case VK::Enum:
            return j.is_string() || j.is_number_integer() ? 1 : 0;
        case VK::Vector:
        case VK::Quaternion:
        case VK::Color:
        case VK::List:
            return j.is_array() ? 1 : 0;
        case VK::Record:
            return j.is_object() ? 1 : 0;
        case VK::ObjectRef:
        case VK::ComponentRef:
        case VK::AssetRef:
            return j.is_null() ? 1 : 0;
        case VK::Callback:
            return 0;
    }
    return 0;
}

}  // namespace

// Scores the operations of the type and then of its bases. The strict comparison keeps the first
// one found on a tie, so a derived type wins over its base, but a base operation that fits better
// still beats it.
const engine::OpInfo* ChooseOverload(const engine::TypeInfo& type, std::string_view name,
                                     const std::vector<Literal>& args) {
    const engine::OpInfo* best = nullptr;
    int bestScore = 0;
    for (const engine::TypeInfo* t = &type; t; t = t->base)
        for (const engine::OpInfo& op : t->ops) {
            if (op.name != name || op.params.size() != args.size()) continue;
            // Starting at 1 lets an operation without parameters beat the initial bestScore of 0,
            // and one argument that does not fit drops the score to 0. For Foo(3), Foo(int) gets 1
            // + 2 = 3 and Foo(float) 1 + 1 = 2.
            int score = 1;
            for (size_t i = 0; i < args.size() && score > 0; ++i) {
                int f = Fit(args[i], *op.params[i]);
                score = f == 0 ? 0 : score + f;
            }
            if (score > bestScore) {
                best = &op;
                bestScore = score;
            }
        }
    if (best) return best;
    // When nothing fits, the name is still looked up, first with the argument count and then
    // alone. A non-null result therefore does not promise that the arguments fit.
    if (const engine::OpInfo* op = type.FindOp(name, args.size())) return op;
    return type.FindOp(name);
}

// Looks at the first step alone. A field found by FindField is taken before a static of the same
// name, and an operation is judged by the overload its arguments choose. An unknown type or a
// target without steps gives false, not an error.
bool StartsClassLevel(const Target& t) {
    const engine::TypeInfo* type = engine::TypeRegistry::Find(t.type);
    if (!type || t.steps.empty()) return false;
    const TargetStep& s = t.steps.front();
    if (!s.call && type->FindField(s.name)) return false;
    if (!s.call && type->FindStatic(s.name)) return true;
    const engine::OpInfo* op = ChooseOverload(*type, s.name, s.args);
    return op && op->isStatic;
}

// Reads Shop.Items[2].Buy("a", 1) as type Shop, a step Items with index 2, and a step Buy marked
// as a call with two arguments. The type and member names are checked for spelling rules here but
// not looked up.
Target ParseTarget(std::string_view text) {
    Target t;
    t.source = std::string(text);
    // Declared to return void, but Fail throws, so the code after a call to bad can rely on the
    // tested condition.
    auto bad = [&](const std::string& why) -> void {
        Fail("bad target " + Quoted(text) + ": " + why);
    };
    // One cursor shared by ident and the loops below; each part leaves it on the first character
    // it did not use.
    size_t i = 0;
    auto ident = [&]() {
        size_t start = i;
        while (i < text.size() &&
               (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_'))
            ++i;
        std::string_view id = text.substr(start, i - start);
        if (!IsIdent(id)) bad("expected a name at " + Quoted(text.substr(start)));
        return std::string(id);
    };
    t.type = ident();
    if (i >= text.size() || text[i] != '.') bad("expected TYPE.member");
    while (i < text.size()) {
        if (text[i] != '.') bad("expected \".\" at " + Quoted(text.substr(i)));
        ++i;
        TargetStep s;
        s.name = ident();
        if (i < text.size() && text[i] == '(') {
            // The loop leaves i one past the matching parenthesis, so the arguments are i - 1 -
            // start characters long. In F.G(1, 2) start is 4 and i ends at 9, which gives the 4
            // characters between the parentheses.
            size_t start = ++i;
            int depth = 1;
            while (i < text.size() && depth > 0) {
                if (text[i] == '"') {
                    ReadQuoted(text, i);
                    continue;
                }
                if (text[i] == '(' || text[i] == '[') ++depth;
                if (text[i] == ')' || text[i] == ']') --depth;
                ++i;
            }
            if (depth != 0) bad("\"(\" is not closed");
            s.call = true;
            for (const std::string& a : SplitArgs(text.substr(start, i - 1 - start))) {
                if (a.find_first_not_of(" \t") == std::string::npos) bad("empty argument");
                s.args.push_back(SingleLiteral(a));
            }
        }
        while (i < text.size() && text[i] == '[') {
            size_t close = text.find(']', i);
            if (close == std::string_view::npos) bad("\"[\" is not closed");
            std::string_view num = text.substr(i + 1, close - i - 1);
            size_t index = 0;
            // Reading into a size_t accepts no sign, so [-1] is refused just as [] and [x] are.
            // Indices in a row, as in [1][2], are kept in order.
            auto [p, ec] = std::from_chars(num.data(), num.data() + num.size(), index);
            if (ec != std::errc() || p != num.data() + num.size())
                bad("list index " + Quoted(num) + " is not a whole number");
            s.indices.push_back(index);
            i = close + 1;
        }
        t.steps.push_back(std::move(s));
    }
    return t;
}

}  // namespace dirtbike
