/*
 * Guards content loading with a bracket depth check that runs on raw text before parsing, and a
 * file reader that checks what stands at a path before opening it. Both report failure as text for
 * the caller to show, and neither throws on the refusals it tests for.
 */
#include "engine/core/Limits.h"

#include <fstream>
#include <system_error>

namespace engine::limits {

std::string CheckNesting(std::string_view text) {
    int depth = 0;
    bool inString = false, escaped = false;
    size_t line = 1, lineStart = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Newlines count inside strings too, so the reported line stays right; the column is a
        // byte offset starting at 1.
        if (c == '\n') ++line, lineStart = i + 1;
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth)
                return "nested deeper than " + std::to_string(kMaxDepth) + " levels at line " +
                       std::to_string(line) + ", column " + std::to_string(i - lineStart + 1);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return {};
}

namespace {
// What stands at a path that is not a regular file, as a message says it.
std::string NotAFile(std::filesystem::file_type type) {
    using T = std::filesystem::file_type;
    switch (type) {
        case T::directory:
            return "is a directory, not a file";
        case T::fifo:
            return "is a FIFO, not a regular file";
        case T::block:
        case T::character:
            return "is a device, not a regular file";
        case T::socket:
            return "is a socket, not a regular file";
        default:
            return "is not a regular file";
    }
}
}  // namespace

bool ReadRegularFile(const std::filesystem::path& file, std::string& out, std::string& error) {
    std::error_code ec;
    std::filesystem::file_type type = std::filesystem::status(file, ec).type();
    if (type == std::filesystem::file_type::not_found) {
        error = "file not found";
        return false;
    }
    if (type == std::filesystem::file_type::none) {
        error = "cannot read the file (" + ec.message() + ")";
        return false;
    }
    if (type != std::filesystem::file_type::regular) {
        error = NotAFile(type);
        return false;
    }
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    std::ifstream in(file, std::ios::binary);
    // The size is only meaningful if `ec` is clear, so this test must come before the buffer is
    // allocated from it.
    if (ec || !in) {
        error = "cannot open the file";
        return false;
    }
    std::string bytes(static_cast<size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file that shrank since its size was taken fails here. An empty file passes, and `out`
    // changes only on success.
    if (in.gcount() != static_cast<std::streamsize>(bytes.size())) {
        error = "cannot read the file";
        return false;
    }
    out = std::move(bytes);
    return true;
}

}  // namespace engine::limits
