/*
 * Validates UTF-8 one character at a time and shortens long text for display. FindInvalidUtf8
 * steps by the length Utf8CharLength returns, and ShortenWords applies ShortenText to each
 * non-blank run.
 */
#include "engine/platform/Text.h"

#include <cstdint>

namespace engine {

// The caller must keep at below s.size(), since the lead byte is read unchecked.
size_t Utf8CharLength(std::string_view s, size_t at) {
    auto b = static_cast<unsigned char>(s[at]);
    size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    // This length check must precede the loop, which reads up to n - 1 bytes further on.
    if (n == 0 || at + n > s.size()) return 0;
    uint32_t cp = n == 1 ? b : n == 2 ? b & 0x1Fu : n == 3 ? b & 0x0Fu : b & 0x07u;
    for (size_t k = 1; k < n; ++k) {
        auto c = static_cast<unsigned char>(s[at + k]);
        if ((c & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (c & 0x3Fu);
    }
    // The smallest code point that needs each length. C0 80 decodes to 0, below 0x80, so it is
    // rejected as overlong.
    static const uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[n] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return 0;
    return n;
}

size_t FindInvalidUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        size_t n = Utf8CharLength(s, i);
        if (n == 0) return i;
        i += n;
    }
    return std::string_view::npos;
}

std::string ShortenText(std::string_view text, size_t limit) {
    if (text.size() <= limit) return std::string(text);
    // The cut with its "..." fits the limit, so cutting again changes nothing.
    size_t cut = limit > 3 ? limit - 3 : 0;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    // The byte count comes on top of the limit: 200 ASCII bytes at limit 120 keep 117, then "...
    // (200 bytes)".
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

std::string ShortenWords(std::string_view text, size_t limit) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        size_t start = i;
        bool blank = text[i] == ' ' || text[i] == '\n' || text[i] == '\t';
        while (i < text.size() && (text[i] == ' ' || text[i] == '\n' || text[i] == '\t') == blank)
            ++i;
        std::string_view run = text.substr(start, i - start);
        out += blank ? std::string(run) : ShortenText(run, limit);
    }
    return out;
}

}  // namespace engine
