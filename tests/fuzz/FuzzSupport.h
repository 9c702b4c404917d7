// What every fuzzer shares: a scratch content tree in a temporary directory (removed at exit) and
// quiet logs that are emptied between inputs, so a long run neither floods stderr nor grows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

// The temporary directory of this run, created on first use.
const std::filesystem::path& Scratch();
// Writes `bytes` to Scratch()/relative (directories made as needed).
void WriteScratch(const std::string& relative, std::string_view bytes);
// Logs and reported content errors forgotten, the echo to stderr off.
void Quiet();

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
