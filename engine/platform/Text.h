// Checks and cuts for text that comes from outside (files, scripts, the command line) before it
// goes into messages, logs and reports: well-formed UTF-8, and long runs cut to a readable length.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Bytes of the well-formed UTF-8 character at `at`, 0 when the bytes there are not one (a stray
// continuation byte, an overlong form, a surrogate, a code point past U+10FFFF, a cut sequence).
size_t Utf8CharLength(std::string_view text, size_t at);
// The offset of the first byte that is not part of well-formed UTF-8, or npos.
size_t FindInvalidUtf8(std::string_view text);

// `text` cut to `limit` bytes (on a character boundary, "..." included) followed by " (N bytes)".
std::string ShortenText(std::string_view text, size_t limit = 120);
// Every run of non-blank characters longer than `limit` cut as ShortenText does; the rest kept.
std::string ShortenWords(std::string_view text, size_t limit = 120);

}  // namespace engine
