// Reads level and region files into descriptions, checking every field: a missing or unknown
// field, a wrong type, a star time or pace that is not positive, a car path of fewer than two
// points, or anything placed off the road is an error. Each error is one line that names the
// file and the level ("content/levels/region1/level03.json: level 3: car 2: ...").
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "apps/tools/levelgen/LevelDescription.h"

namespace levelgen {

// A level file's text; `number` is the level's place in its region (its file must say the same).
// True when it has no error.
bool ParseLevel(std::string_view text, const std::string& file, int number, LevelDescription& out,
                std::vector<std::string>& errors);

// The file beside the region folders holding the scene objects every region's play scene shares
// (the race manager, the race canvas and screens, the minimap: prefab copies and their wiring).
inline constexpr const char* kSharedObjectsFile = "race.json";

// A region file and every level file it lists (paths relative to the region file), with the
// shared objects (kSharedObjectsFile in the levels folder, when there is one) after the region's
// own; a region object named like a shared one takes its place. True when none has an error.
bool ReadRegion(const std::filesystem::path& regionFile, RegionDescription& out,
                std::vector<std::string>& errors);

// Region N's file below the levels directory (content/levels): regionN/region.json.
std::filesystem::path RegionFile(const std::filesystem::path& levelsDir, int region);
// The regions the levels directory holds, in number order: every N whose region file exists.
std::vector<int> RegionNumbers(const std::filesystem::path& levelsDir);

}  // namespace levelgen
