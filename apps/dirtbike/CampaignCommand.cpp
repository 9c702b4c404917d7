/*
 * Runs the campaign as a chain of separate level runs that share one profile directory. After the
 * options are parsed, the level list and bike prices are read and the directory is chosen; then
 * RunLevel is called for each try, and the cash and selected bike it reports decide whether the
 * next run buys a bike first. A level that is never won does not stop the campaign. The totals
 * gathered on the way make the closing summary, and the exit code is a pass only if every level
 * was won.
 */
#include "apps/dirtbike/CampaignCommand.h"

#include <fmt/format.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "apps/dirtbike/LevelRun.h"
#include "engine/platform/Debug.h"
#include "game/bot/RaceBot.h"

namespace dirtbike {

namespace fs = std::filesystem;

namespace {

// The resident memory of this process, in MiB.
double ResidentMiB() {
    // The first two fields are the total and resident sizes in pages, hence the page size below.
    // Where the file cannot be read the answer is 0, not an error.
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

// The bikes' prices in garage order, from the catalogue (the first is owned from the start).
std::vector<int> BikePrices(const fs::path& contentRoot) {
    std::ifstream in(contentRoot / "assets" / "CarsData.json");
    std::vector<int> prices;
    // With exceptions off, a missing or broken file parses to a discarded value, which is not an
    // object. The list is then empty and RunCampaign never tries to buy.
    const engine::Json catalogue = engine::Json::parse(in, nullptr, false);
    if (!catalogue.is_object() || !catalogue.contains("cars")) return prices;
    for (const engine::Json& car : catalogue["cars"]) prices.push_back(car.value("price", 0));
    return prices;
}

// The garage as a player buys the next bike: from the selected one, one along, and buy.
const char* const kBuyNextBike =
    "click Canvas/Cars/Next\n"
    "click Canvas/BuyCarBtn\n";

// The garage passed through on the way to the level, nothing bought.
const char* const kJustLooking = "wait-frames 1\n";

struct Tally {
    int won = 0, stars = 0, tries = 0;
    float longestFrame = 0;
    std::vector<std::string> bought;
};

}  // namespace

int RunCampaign(int argc, char** argv) {
    CLI::App app("dirtbike campaign: the bot plays every level in order on one fresh profile",
                 "dirtbike campaign");
    std::string dataDir;
    int tries = 3, levels = 0;
    float reckless = RaceBot::kDefaultReckless;
    app.add_option("--data-dir", dataDir,
                   "Keep the profile in DIR (default: a temporary one, removed at the end)")
        ->type_name("DIR");
    app.add_option("--tries", tries, "Tries at a level before going on without it (default 3)")
        ->check(CLI::Range(1, 20));
    app.add_option("--levels", levels, "Only the first N levels of the campaign")
        ->check(CLI::PositiveNumber);
    app.add_option("--setting", reckless, "The bot's setting, 0 (careful) to 1 (reckless)")
        ->check(CLI::Range(0.0, 1.0));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 throws for --help as well; app.exit prints the text and returns 0 for it, so
        // asking for help is not an error.
        return app.exit(e) == 0 ? 0 : kExitError;
    }
    engine::Debug::SetEcho(false);
    const double residentAtStart = ResidentMiB();
    RunOptions options;
    std::string error;
    std::vector<CampaignLevel> campaign = FindCampaign(ContentRootOf(options), error);
    if (!error.empty()) {
        std::cerr << "dirtbike campaign: " << error << "\n";
        return kExitError;
    }
    // Zero means --levels was not given, and an N beyond the campaign's length changes nothing.
    if (levels > 0 && levels < static_cast<int>(campaign.size())) campaign.resize(levels);
    const std::vector<int> prices = BikePrices(ContentRootOf(options));
    const bool temporary = dataDir.empty();
    if (temporary) {
        std::string pattern = (fs::temp_directory_path() / "dirtbike-campaign-XXXXXX").string();
        // mkdtemp writes the real name over the X's in place, so pattern holds the new directory's
        // path afterwards. No early return follows, so the removal at the end is reached.
        if (!mkdtemp(pattern.data())) {
            std::cerr << "dirtbike campaign: cannot make a temporary profile directory\n";
            return kExitError;
        }
        dataDir = pattern;
    }
    options.dataDir = dataDir;

    Tally tally;
    // Carried from one run to the next. Until the first race reports back, the player counts as
    // having the first bike and no money.
    int cash = 0, selected = 0;
    for (size_t i = 0; i < campaign.size(); ++i) {
        const CampaignLevel& level = campaign[i];
        // Declared outside the tries so that the last try's result is still there for the tally
        // and the summary.
        LevelResult r;
        for (int t = 1; t <= tries; ++t) {
            ++tally.tries;
            const int next = selected + 1;
            // With prices 0, 500, 1200, bike 0 selected and 600 in cash, the next is bike 1 and it
            // is bought. At the last bike, next is past the end and the price is not looked up.
            const bool buy = next < static_cast<int>(prices.size()) && cash >= prices[next];
            // The seed depends on level and try, so a retry does not repeat the last one: the
            // third level's second try gets 2 * 10 + 2 = 22.
            const Driver bot{true, reckless, static_cast<int>(i) * 10 + t};
            r = RunLevel(level, bot, options, AfterRace::AnswerScreens,
                         buy ? kBuyNextBike : kJustLooking);
            tally.longestFrame = std::max(tally.longestFrame, r.longestFrame);
            // The clicks alone prove nothing; the purchase counts only when the run reports the
            // new bike as selected.
            if (buy && r.selectedBike == next)
                tally.bought.push_back(
                    fmt::format("bike {} before {}-{}", next, level.region, level.level));
            selected = r.selectedBike;
            cash = r.cash;
            std::cout << fmt::format(
                "{}-{} try {}: {}{}, cash {}, gold {}, bike {}\n", level.region, level.level, t,
                r.won ? fmt::format("won, {} stars in {:.1f} s", r.stars, r.time) : "lost",
                r.won ? "" : " (" + r.failure + ")", r.cash, r.gold, r.selectedBike);
            if (r.won) break;
        }
        if (r.won) {
            ++tally.won;
            tally.stars += r.stars;
        }
        std::cout.flush();
        // Printed inside the loop because r, with the final cash and gold, ends with it. Three
        // stars are the most a level can give.
        if (i + 1 == campaign.size())
            std::cout << fmt::format(
                             "\nCampaign: {} of {} levels won in {} races, {} of {} stars\n",
                             tally.won, campaign.size(), tally.tries, tally.stars,
                             3 * campaign.size())
                      << fmt::format("Cash {}, gold {}\n", r.cash, r.gold);
    }
    std::string bought;
    for (const std::string& b : tally.bought) bought += (bought.empty() ? "" : ", ") + b;
    std::cout << "Bikes bought: " << (bought.empty() ? "none" : bought) << "\n"
              << fmt::format("Longest frame: {:.1f} ms\n", tally.longestFrame * 1000.f)
              << fmt::format("Resident memory: {:.1f} MiB at the start, {:.1f} MiB at the end\n",
                             residentAtStart, ResidentMiB());
    if (temporary) {
        // With an error code remove_all does not throw, so a failed cleanup leaves the campaign's
        // result as it is.
        std::error_code ec;
        fs::remove_all(dataDir, ec);
    }
    return tally.won == static_cast<int>(campaign.size()) ? kExitPassed : kExitFailed;
}

}  // namespace dirtbike
