// Level descriptions: the input is read as a level file; one that reads without error is built
// into a play scene and checked against what the game's loader takes, as levelgen does. Whether
// it is written may differ; it must never crash.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "apps/tools/levelgen/LevelGen.h"
#include "apps/tools/levelgen/LevelParser.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    levelgen::LevelDescription level;
    std::vector<std::string> errors;
    // The level's place in its region, as the file says (a file that disagrees is an error early).
    auto json = nlohmann::json::parse(fuzz::Text(data, size), nullptr, false);
    int number = 1;
    if (json.is_object() && json.contains("level") && json["level"].is_number_integer())
        number = static_cast<int>(std::clamp<int64_t>(json["level"].get<int64_t>(), 1, 1000));
    if (!levelgen::ParseLevel(fuzz::Text(data, size), "fuzz.json", number, level, errors)) return 0;
    levelgen::RegionDescription region;
    region.file = "fuzz-region.json";
    region.scene = "Fuzz";
    region.levels.push_back(std::move(level));
    std::string text, refused;
    levelgen::SceneText(region, text, refused);
    return 0;
}
