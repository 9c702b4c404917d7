// Level descriptions: the input is read as a level file; one that reads without error is built
// into a play scene, as levelgen would.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "apps/tools/levelgen/LevelParser.h"
#include "apps/tools/levelgen/SceneBuilder.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    levelgen::LevelDescription level;
    std::vector<std::string> errors;
    // The level's place in its region, as the file says (a file that disagrees is an error early).
    auto json = nlohmann::json::parse(fuzz::Text(data, size), nullptr, false);
    int number = 1;
    if (json.is_object() && json.contains("level") && json["level"].is_number_integer())
        number = std::clamp(json["level"].get<int>(), 1, 1000);
    if (!levelgen::ParseLevel(fuzz::Text(data, size), "fuzz.json", number, level, errors)) return 0;
    levelgen::RegionDescription region;
    region.file = "fuzz-region.json";
    region.scene = "Fuzz";
    region.levels.push_back(std::move(level));
    levelgen::BuildScene(region).dump();
    return 0;
}
