/*
 * Converts between global level numbers and region and level pairs by comparing with maxLevelNo,
 * which must rise from entry to entry. With regions ending at levels 10 and 25, global level 12 is
 * level 2 of region 1.
 */
#include "game/state/RegionsLevelsDetails.h"

#include "engine/core/Reflection.h"

REGISTER_TYPE(episodeData) {
    t.Field("minLevelNo", &episodeData::minLevelNo);
    t.Field("maxLevelNo", &episodeData::maxLevelNo);
    t.Field("maxLevelIndex", &episodeData::maxLevelIndex);
}

const episodeData* RegionsLevelsDetails::Find(int region) const {
    return region >= 0 && region < RegionCount() ? &LevelsDetails[static_cast<size_t>(region)]
                                                 : nullptr;
}

// maxLevelNo is the region's last global level, so level maxLevelNo + 1 opens the next region.
// Matching on n <= maxLevelNo + 1 would hand that first level of the next region to the previous
// one and start the wrong play scene.
int RegionsLevelsDetails::RegionOfLevel(int levelNo) const {
    if (levelNo < 1) return -1;
    for (int r = 0; r < RegionCount(); ++r)
        if (levelNo <= LevelsDetails[static_cast<size_t>(r)].maxLevelNo) return r;
    return -1;
}

int RegionsLevelsDetails::LevelInRegion(int levelNo) const {
    int r = RegionOfLevel(levelNo);
    if (r < 0) return 0;
    // Region 0 has no region before it, so its level numbers equal the global ones.
    int before = r == 0 ? 0 : LevelsDetails[static_cast<size_t>(r - 1)].maxLevelNo;
    return levelNo - before;
}

int RegionsLevelsDetails::GlobalLevel(int region, int level) const {
    const episodeData* e = Find(region);
    // The range comes from maxLevelIndex but the offset from maxLevelNo, so the two must agree for
    // this to reverse LevelInRegion.
    if (!e || level < 1 || level > e->LevelCount()) return 0;
    int before = region == 0 ? 0 : LevelsDetails[static_cast<size_t>(region - 1)].maxLevelNo;
    return before + level;
}

int RegionsLevelsDetails::RegionsPassed(int unlockedLevels) const {
    int passed = 0;
    // With last levels 10 and 25, an unlocked count of 10 passes no region and 11 passes one.
    for (const episodeData& e : LevelsDetails)
        if (e.maxLevelNo < unlockedLevels) ++passed;
    return passed;
}

bool RegionsLevelsDetails::IsLastLevelOfRegion(int region, int level) const {
    const episodeData* e = Find(region);
    // Levels count from 1 but maxLevelIndex from 0: in a region of 10 levels it is 9, and level 10
    // is the first above it.
    return !e || level > e->maxLevelIndex;
}

int RegionsLevelsDetails::TotalLevels() const {
    return LevelsDetails.empty() ? 0 : LevelsDetails.back().maxLevelNo;
}

REGISTER_TYPE(RegionsLevelsDetails) {
    t.Base<engine::Asset>();
    t.Field("LevelsDetails", &RegionsLevelsDetails::LevelsDetails);
    t.Op("RegionOfLevel", &RegionsLevelsDetails::RegionOfLevel);
    t.Op("LevelInRegion", &RegionsLevelsDetails::LevelInRegion);
    t.Op("GlobalLevel", &RegionsLevelsDetails::GlobalLevel);
    t.Op("RegionsPassed", &RegionsLevelsDetails::RegionsPassed);
    t.Op("TotalLevels", &RegionsLevelsDetails::TotalLevels);
}
