// One level raced headless from its objective panel to its decision, by the line-following
// autopilot or the game's bot, on the profile the options name: what `dirtbike tune` and
// `dirtbike campaign` are made of. The level is reached as level selection leaves it (the region
// and the level set, the play scene started), its tutorials put away (no driver answers a
// panel) and its start pressed (twice on the jet and gun levels, whose announcement comes
// first); no rewarded video is on offer, so a crash ends the race.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "apps/dirtbike/Runner.h"

namespace dirtbike {

// Every level of every region in a content folder's levels/, in campaign order.
struct CampaignLevel {
    int region = 1;  // from 1
    int level = 1;   // within the region, from 1
    std::string scene;
    float twoStarTime = 0;
    bool chase = false;
    int cars = 0;
};
// Empty `error` on success; else why the regions could not be read.
std::vector<CampaignLevel> FindCampaign(const std::filesystem::path& contentRoot,
                                        std::string& error);

struct Driver {
    bool bot = false;
    float reckless = 0.5f;  // the bot's setting
    int seed = 1;           // the bot's seed
    std::string Label() const;
};

struct LevelResult {
    bool decided = false;  // the race came to a result before its time ran out
    bool won = false;
    float time = 0;  // the race clock at the result (seconds)
    int stars = 0;   // of a win
    int destroyed = 0;
    int score = 0;  // the race score of a win (damage plus completion)
    std::string failure;
    float longestFrame = 0;  // seconds of wall time, the run's longest frame
    int cash = 0, gold = 0;  // the profile's, as the run left it
    int selectedBike = 0;    // the profile's selected bike, as the run left it
};

// What the script does once the race is decided: nothing (the run ends there), or what a player
// does on the result screens (wait for them, go on after a win, restart after a loss).
enum class AfterRace { Stop, AnswerScreens };

// The script's lines that reach the level as level selection leaves it and hand the bike to the
// driver at "Go" (LevelRun.cpp says what each does). With `garageVisit` the run starts in the
// garage, runs those lines there, then loads the level as the garage's play button would.
std::string RaceScript(const CampaignLevel& level, const Driver& driver, float timeout,
                       const std::string& garageVisit = "");

// Races `level` with `driver` on the profile of `options` (its data dir, seed, content); a race
// still undecided after three times its two-star time (and a minute more) counts as lost.
LevelResult RunLevel(const CampaignLevel& level, const Driver& driver, RunOptions options,
                     AfterRace after = AfterRace::Stop, const std::string& garageVisit = "");

}  // namespace dirtbike
