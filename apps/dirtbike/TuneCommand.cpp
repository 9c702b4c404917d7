/*
 * Rides the chosen campaign levels with each tuning driver and reports the results as Markdown.
 * RunTune reads the options, finds the levels and collects one row per level and driver, then
 * hands the rows to TuningTable. The economy section is worked out from the text of that table, so
 * the table's layout is input as well as output. Progress and errors go to standard error, which
 * leaves standard output to the report.
 */
#include "apps/dirtbike/TuneCommand.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>
#include <map>

#include "apps/dirtbike/Economy.h"
#include "engine/platform/Debug.h"
#include "game/bot/RaceBot.h"

namespace dirtbike {

namespace {

// These exact floats are both the settings the bot rides with and the keys TuningTable looks up,
// so both sides must take them from here.
constexpr float kSettings[] = {0.f, RaceBot::kDefaultReckless, 1.f};

// The end values are named first; a setting between them that is not the default is printed as a
// number, such as 0.25.
std::string SettingName(float reckless) {
    if (reckless <= 0.f) return "careful";
    if (reckless >= 1.f) return "reckless";
    if (reckless == RaceBot::kDefaultReckless) return "default";
    return fmt::format("{:.2g}", reckless);
}

// A lost ride shows "-" for stars and score. The same line serves as table row and as progress
// message, and PayFromTable is later given the table made of these rows, so a change of columns
// reaches it too.
std::string Row(const TuningRow& r) {
    const LevelResult& o = r.result;
    const std::string cars =
        r.level.chase ? "chase" : fmt::format("{}/{}", o.destroyed, r.level.cars);
    return fmt::format("| {}-{} | {} | {} | {:.1f} | {} | {} | {} | {} |\n", r.level.region,
                       r.level.level, r.driver.Label(), o.won ? "yes" : "no", o.time,
                       o.won ? std::to_string(o.stars) : "-", cars,
                       o.won ? std::to_string(o.score) : "-", o.failure);
}

}  // namespace

std::string EconomySection(const std::vector<LevelPay>& pay) {
    return "\nThe economy: a player who wins each level once as the bot does at its default "
           "(the mean score of its wins), saving everything from the starting wallet of " +
           std::to_string(kStartingWallet) +
           " and buying the next bike as soon as the cash allows:\n\n" +
           EconomyTable(BuyBikesInOrder(pay, BikesOnSale()));
}

// Gives 1 + 3 * seeds drivers: with the default of 3 seeds, that is 10 rides for each level.
std::vector<Driver> TuningDrivers(int seeds) {
    std::vector<Driver> out{Driver{}};
    for (float s : kSettings)
        for (int seed = 1; seed <= seeds; ++seed) out.push_back(Driver{true, s, seed});
    return out;
}

std::string TuningTable(const std::vector<TuningRow>& rows) {
    std::string out =
        "| level | driver | won | time | stars | cars destroyed | score | lost because |\n"
        "|---|---|---|---|---|---|---|---|\n";
    for (const TuningRow& r : rows) out += Row(r);
    // The bot's wins per level at each setting, and of them those inside the two-star time.
    struct Tally {
        int rides = 0, wins = 0, inTime = 0;
    };
    // Keyed by region and level, so the summary comes out in that order whatever the order of the
    // rows.
    std::map<std::pair<int, int>, std::map<float, Tally>> tally;
    for (const TuningRow& r : rows) {
        if (!r.driver.bot) continue;
        Tally& t = tally[{r.level.region, r.level.level}][r.driver.reckless];
        ++t.rides;
        if (r.result.won) ++t.wins;
        if (r.result.won && r.result.time <= r.level.twoStarTime) ++t.inTime;
    }
    // Without a bot ride there is nothing to sum up, and the second table is left out.
    if (tally.empty()) return out;
    out +=
        "\nThe bot's wins (of them inside the two-star time) per level and setting:\n\n| level |";
    std::string rule = "|---|";
    for (float s : kSettings) {
        out += " " + SettingName(s) + " |";
        rule += "---|";
    }
    out += "\n" + rule + "\n";
    for (const auto& [level, bySetting] : tally) {
        out += fmt::format("| {}-{} |", level.first, level.second);
        for (float s : kSettings) {
            auto it = bySetting.find(s);
            // A setting that was not ridden on this level shows "-", which differs from 0 wins.
            if (it == bySetting.end()) {
                out += " - |";
                continue;
            }
            const Tally& t = it->second;
            // A cell of 2/3 (1) means 2 wins in 3 rides, 1 of them inside the two-star time.
            out += fmt::format(" {}/{} ({}) |", t.wins, t.rides, t.inTime);
        }
        out += "\n";
    }
    return out;
}

int RunTune(int argc, char** argv) {
    CLI::App app("dirtbike tune: every level ridden headless by the autopilot and the bot",
                 "dirtbike tune");
    std::string out;
    int region = 0, level = 0, seeds = 3;
    app.add_option("--out", out, "Write the Markdown table to FILE (default: standard output)")
        ->type_name("FILE");
    app.add_option("--region", region, "Only region R (from 1)")->check(CLI::PositiveNumber);
    app.add_option("--level", level, "Only level N of each region (from 1)")
        ->check(CLI::PositiveNumber);
    app.add_option("--seeds", seeds, "The bot's seeds 1..N at each setting (default 3)")
        ->check(CLI::Range(1, 50));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // exit prints the help or the error. A request for help counts as success; any other
        // status is mapped to this program's own error code.
        return app.exit(e) == 0 ? 0 : kExitError;
    }
    engine::Debug::SetEcho(false);
    RunOptions options;
    std::string error;
    std::vector<CampaignLevel> levels = FindCampaign(ContentRootOf(options), error);
    if (!error.empty()) {
        std::cerr << "dirtbike tune: " << error << "\n";
        return kExitError;
    }
    std::vector<TuningRow> rows;
    for (const CampaignLevel& l : levels) {
        // 0 means no filter. The option checks refuse 0 from the user, so it can stand for "not
        // given".
        if ((region && l.region != region) || (level && l.level != level)) continue;
        for (const Driver& d : TuningDrivers(seeds)) {
            rows.push_back({l, d, RunLevel(l, d, options)});
            std::cerr << Row(rows.back());
        }
    }
    if (rows.empty()) {
        std::cerr << "dirtbike tune: no level matches --region " << region << " --level " << level
                  << "\n";
        return kExitError;
    }
    // The economy needs the rows in table form, so the table text is built for it as well as for
    // the report.
    const std::string table = TuningTable(rows) + EconomySection(PayFromTable(TuningTable(rows)));
    if (out.empty()) {
        std::cout << table;
        return kExitPassed;
    }
    std::ofstream file(out, std::ios::trunc);
    file << "# Tuning table\n\n"
            "Made by `dirtbike tune --out docs/tuning.md`; see the README (\"Tuning by "
            "simulation\") for how to read it.\n\n"
         << table;
    // Also catches a file that could not be opened, since writing to a failed stream leaves it
    // failed.
    if (!file) {
        std::cerr << "dirtbike tune: cannot write " << out << "\n";
        return kExitError;
    }
    return kExitPassed;
}

}  // namespace dirtbike
