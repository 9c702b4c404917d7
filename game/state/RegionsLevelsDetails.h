// The region table: one entry per region in region order, saying which global level numbers
// (counted from 1 across all regions) belong to it.
#pragma once

#include <vector>

#include "engine/core/Asset.h"

struct episodeData {
    REFLECT_RECORD(episodeData)
    int minLevelNo = 0;     // first global level of the region; for designers, not read
    int maxLevelNo = 0;     // global number of the region's last level
    int maxLevelIndex = 0;  // the region's number of levels minus 1

    int LevelCount() const { return maxLevelIndex + 1; }
};

class RegionsLevelsDetails : public engine::Asset {
    REFLECT_TYPE(RegionsLevelsDetails)
  public:
    std::vector<episodeData> LevelsDetails;

    int RegionCount() const { return static_cast<int>(LevelsDetails.size()); }
    // Region r (from 0), or null when the table has no such region.
    const episodeData* Find(int region) const;
    // The region (from 0) that global level n belongs to: the first whose last level is at or
    // above n. -1 when n is not positive or lies beyond the last region.
    int RegionOfLevel(int levelNo) const;
    // The number of global level n within its region (from 1), or 0 when no region holds it.
    int LevelInRegion(int levelNo) const;
    // The global number of level l (from 1) of region r, or 0 when there is no such level.
    int GlobalLevel(int region, int level) const;
    // Regions whose last level lies below the unlocked-level count: the regions already passed.
    // A region r is open when r <= RegionsPassed(count).
    int RegionsPassed(int unlockedLevels) const;
    // True when level l is the last of region r (or lies beyond it); an unknown region counts as
    // ended, so a caller never walks past the table.
    bool IsLastLevelOfRegion(int region, int level) const;
    // Global number of the game's last level (the last region's bound), 0 for an empty table.
    int TotalLevels() const;
};
