// Reading the words of a scenario script: the lexer that splits a line into words, "texts" and
// comparison signs, and the readers of the values those words spell. Shared by the readers of
// commands and expressions (Script.cpp) and of targets and literals (ScriptValues.cpp).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "apps/dirtbike/Script.h"

namespace dirtbike::scripttext {

// A script error on the line being read: caught by ParseScript, which records it with the line.
[[noreturn]] void Fail(std::string message);
// `s` in double quotes, shortened for a message.
std::string Quoted(std::string_view s);

struct Token {
    enum class Kind { Word, Text, Op };
    Kind kind = Kind::Word;
    std::string text;  // unescaped for Text
    size_t begin = 0, end = 0;
};

bool IsOpChar(char c);
// The "quoted" text starting at s[i], unescaped; `i` ends past the closing quote.
std::string ReadQuoted(std::string_view s, size_t& i);
std::vector<Token> Lex(std::string_view s);

bool IsIdent(std::string_view s);
// A number in plain decimal notation (no hex, inf or nan), or nothing; a whole number beyond a
// 64-bit integer fails.
std::optional<Json> ParseNumber(std::string_view s);
// The registered component type called `name`; fails for any other name.
const engine::TypeInfo* ComponentType(const std::string& name);
Literal LiteralFromToken(const Token& t);
// Splits "a, "b,c", [1, 2]" at top-level commas.
std::vector<std::string> SplitArgs(std::string_view s);
// The one value `text` spells.
Literal SingleLiteral(std::string_view text);

}  // namespace dirtbike::scripttext
