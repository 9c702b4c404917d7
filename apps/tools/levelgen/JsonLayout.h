// Writes generated JSON short and stable: a value goes on one line when it fits, lists of short
// values are packed several to a line, everything else breaks one key or element to a line.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace levelgen {

std::string LayoutJson(const nlohmann::ordered_json& value, size_t lineWidth = 120);

}  // namespace levelgen
