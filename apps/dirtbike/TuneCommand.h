// `dirtbike tune`: every level of every region in content/levels/region*/ raced headless by the
// line-following autopilot and by the bot at each setting and seed, one table row per level and
// driver (won, time, stars, cars destroyed, score, why lost), then how often the bot won each
// level at each setting, as Markdown. `--out FILE` writes the table there (docs/tuning.md is the
// committed one); `--region R` and `--level N` ride fewer.
#pragma once

#include <string>
#include <vector>

#include "apps/dirtbike/Economy.h"
#include "apps/dirtbike/LevelRun.h"

namespace dirtbike {

// The drivers the table is made of: the autopilot, then the bot at careful, its default and
// reckless, each at seeds 1 to `seeds`.
std::vector<Driver> TuningDrivers(int seeds);

struct TuningRow {
    CampaignLevel level;
    Driver driver;
    LevelResult result;
};

// The whole table as Markdown: the rows, then the bot's wins per level and setting.
std::string TuningTable(const std::vector<TuningRow>& rows);

// The economy the table's pay makes (Economy.h), as printed under the table.
std::string EconomySection(const std::vector<LevelPay>& pay);

// argv[0] is "tune". Returns the exit status.
int RunTune(int argc, char** argv);

}  // namespace dirtbike
