// The tuning table's claims on a sample of region 1, ridden as `dirtbike tune` rides them: the
// bot at its default wins the sampled levels inside their two-star time, the line-follower that
// ignores the cars wins a race level without its three stars, a seed gives the same ride every
// time, and the table says what was ridden.
#include <gtest/gtest.h>

#include <string>

#include "apps/dirtbike/TuneCommand.h"
#include "engine/platform/Debug.h"
#include "game/bot/RaceBot.h"

namespace dirtbike {
namespace {

CampaignLevel Level(int n) {
    std::string error;
    for (const CampaignLevel& l : FindCampaign(DIRTBIKE_CONTENT_DIR, error))
        if (l.region == 1 && l.level == n) return l;
    ADD_FAILURE() << "no region 1 level " << n << " " << error;
    return {};
}

LevelResult Ride(const CampaignLevel& level, const Driver& driver) {
    engine::Debug::SetEcho(false);
    RunOptions options;
    options.contentDir = DIRTBIKE_CONTENT_DIR;
    return RunLevel(level, driver, options);
}

const Driver kAutopilot{};
const Driver kBot{true, RaceBot::kDefaultReckless, 1};

TEST(Tuning, TheBotAtItsDefaultWinsInsideTheTwoStarTime) {
    for (int n : {1, 3}) {
        SCOPED_TRACE("level " + std::to_string(n));
        const CampaignLevel level = Level(n);
        const LevelResult r = Ride(level, kBot);
        EXPECT_TRUE(r.won) << r.failure;
        EXPECT_LE(r.time, level.twoStarTime);
        EXPECT_GE(r.stars, 2);
        if (!level.chase) {
            EXPECT_GE(r.destroyed, 1) << "a race is won by destroying cars";
        }
    }
}

TEST(Tuning, TheLineFollowerArrivingFirstTakesOneStar) {
    // Ramming pays: on level 1 the bot's win is worth more than riding past the cars.
    const CampaignLevel level = Level(1);
    const LevelResult follower = Ride(level, kAutopilot);
    const LevelResult bot = Ride(level, kBot);
    ASSERT_TRUE(follower.won) << follower.failure;
    EXPECT_EQ(follower.destroyed, 0);
    EXPECT_EQ(follower.stars, 1);
    EXPECT_EQ(follower.score, 100);
    EXPECT_GT(bot.stars, follower.stars);
    EXPECT_GT(bot.score, follower.score);
}

TEST(Tuning, ASeedRidesTheSameEveryTime) {
    const CampaignLevel level = Level(2);
    const LevelResult a = Ride(level, kBot), b = Ride(level, kBot);
    EXPECT_EQ(a.won, b.won);
    EXPECT_EQ(a.time, b.time);
    EXPECT_EQ(a.destroyed, b.destroyed);
    EXPECT_EQ(a.score, b.score);
}

TEST(Tuning, TheTableHasARowARideAndTheBotsWinsPerSetting) {
    CampaignLevel level = Level(1);
    LevelResult won;
    won.won = true;
    won.time = level.twoStarTime - 1;
    won.stars = 2;
    won.destroyed = 1;
    won.score = 400;
    LevelResult lost;
    lost.failure = "Player car crashed!";
    const std::string table = TuningTable({{level, kAutopilot, won},
                                           {level, Driver{true, 0.f, 1}, won},
                                           {level, Driver{true, 0.f, 2}, lost}});
    EXPECT_NE(table.find("| 1-1 | autopilot | yes | " + std::to_string(static_cast<int>(won.time)) +
                         ".0 | 2 | 1/" + std::to_string(level.cars) + " | 400 |  |"),
              std::string::npos)
        << table;
    EXPECT_NE(table.find("| 1-1 | bot 0 #2 | no | 0.0 | - |"), std::string::npos) << table;
    EXPECT_NE(table.find("Player car crashed!"), std::string::npos);
    // Two careful rides, one won in time; no ride at the other settings.
    EXPECT_NE(table.find("| 1-1 | 1/2 (1) | - | - |"), std::string::npos) << table;
}

}  // namespace
}  // namespace dirtbike
