// The economy the committed tuning table makes with the catalogue's prices: a player who wins each
// level once as the bot does buys the second bike after three to five levels and each dearer one
// within the following region, and the first jet and gun are within reach of the savings when
// they unlock. The table (docs/tuning.md) and the README print exactly this economy.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "apps/dirtbike/Economy.h"
#include "apps/dirtbike/TuneCommand.h"
#include "engine/core/World.h"
#include "engine/platform/Debug.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Content.h"
#include "game/state/GameConstants.h"
#include "game/state/GunsData.h"
#include "game/state/JetsData.h"

namespace dirtbike {
namespace {

// A file that cannot be opened gives an empty string rather than a failure here, so a wrong path
// only shows up later, in the size and search checks of the tests.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each step of SetUp feeds the next: the table's text gives the pay per level, and the pay with
// the bikes on sale gives the purchases, so the tests only compare.
class CommittedEconomy : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        engine::Content::SetRoot(DIRTBIKE_CONTENT_DIR);
        table = ReadFile(std::string(DIRTBIKE_CONTENT_DIR) + "/../docs/tuning.md");
        pay = PayFromTable(table);
        bought = BuyBikesInOrder(pay, BikesOnSale());
    }
    engine::World world;
    std::string table;
    std::vector<LevelPay> pay;
    std::vector<Purchase> bought;
};

TEST_F(CommittedEconomy, EachBikeComesInItsRegion) {
    ASSERT_EQ(pay.size(), 50u) << "the table rides every level of the five regions";
    // Both sizes are asserted, not expected, because the lines below index into the purchases and
    // would read past the end of a shorter list.
    ASSERT_EQ(bought.size(), 4u);
    EXPECT_EQ(bought[0].region, 1);
    EXPECT_GE(bought[0].level, 3) << "the second bike is not a gift";
    EXPECT_LE(bought[0].level, 5);
    // Purchase b belongs to region b + 1, so the last one, b = 3, must fall in region 4. A bike
    // that is never affordable has region 0 and fails here too.
    for (size_t b = 1; b < bought.size(); ++b) {
        SCOPED_TRACE(bought[b].bike.name);
        EXPECT_GT(bought[b].bike.price, bought[b - 1].bike.price);
        EXPECT_EQ(bought[b].region, static_cast<int>(b) + 1) << "within the following region";
    }
}

TEST_F(CommittedEconomy, TheFirstJetAndGunAreWithinReachWhenTheyUnlock) {
    auto jets = engine::Assets::Load<JetsData>("JetsData.json");
    auto guns = engine::Assets::Load<GunsData>("GunsData.json");
    // Stops the test before a null asset is dereferenced below.
    ASSERT_TRUE(jets && guns);
    EXPECT_GE(SavingsBefore(pay, 1, GameConstants::JetUnlockLevelNumber), jets->jetData[0].price);
    EXPECT_GE(SavingsBefore(pay, 1, GameConstants::GunUnlockLevelNumber), guns->gunData[0].Price);
}

TEST_F(CommittedEconomy, TheTableAndTheReadmePrintIt) {
    // The whole section is searched for as one piece of text, so a single changed digit or space
    // in the file fails the test.
    EXPECT_NE(table.find(EconomySection(pay)), std::string::npos)
        << "docs/tuning.md is older than the prices: dirtbike tune --out docs/tuning.md";
    const std::string readme = ReadFile(std::string(DIRTBIKE_CONTENT_DIR) + "/../README.md");
    EXPECT_NE(readme.find(EconomyTable(bought)), std::string::npos)
        << "the README's economy table, as dirtbike tune prints it:\n"
        << EconomyTable(bought);
}

TEST(Economy, PayIsTheDefaultBotsWinsElseAnyWin) {
    // In 1-1 the two default wins average (400 + 1000) / 2 = 700, and the autopilot and bot 1 rows
    // do not count. In 1-2 the default bot lost, so another win's 400 is taken, not the mean of
    // 100 and 400. Level 1-4 has no win and still gets an entry, of 0. The last two rows belong to
    // a summary table and must not be read as runs.
    const std::string rows =
        "| 1-1 | autopilot | yes | 20.0 | 1 | 0/2 | 100 |  |\n"
        "| 1-1 | bot 0.5 #1 | yes | 12.0 | 2 | 1/2 | 400 |  |\n"
        "| 1-1 | bot 0.5 #2 | yes | 12.0 | 3 | 2/2 | 1000 |  |\n"
        "| 1-1 | bot 1 #1 | yes | 12.0 | 3 | 2/2 | 1000 |  |\n"
        "| 1-2 | autopilot | yes | 20.0 | 1 | 0/2 | 100 |  |\n"
        "| 1-2 | bot 0.5 #1 | no | 30.0 | - | 0/2 | - | Player car crashed! |\n"
        "| 1-2 | bot 0 #1 | yes | 25.0 | 2 | 1/2 | 400 |  |\n"
        "| 1-3 | autopilot | yes | 20.0 | 1 | 0/2 | 100 |  |\n"
        "| 1-4 | bot 0.5 #1 | no | 30.0 | - | 0/2 | - | Player car crashed! |\n"
        "| level | careful | default | reckless |\n"
        "| 1-1 | 3/3 (3) | 3/3 (3) | 3/3 (3) |\n";
    const std::vector<LevelPay> pay = PayFromTable(rows);
    ASSERT_EQ(pay.size(), 4u);
    const double want[] = {700, 400, 100, 0};
    for (size_t i = 0; i < pay.size(); ++i) EXPECT_DOUBLE_EQ(pay[i].cash, want[i]) << i;
    // B is cheaper than A and affordable after 1-1, yet it waits: bikes are bought in the order
    // given, not by price.
    const auto bought = BuyBikesInOrder(pay, {{"A", 1100}, {"B", 200}, {"C", 5000}});
    EXPECT_EQ(bought[0].level, 2);  // 100 + 700 + 400 = 1200
    EXPECT_EQ(bought[1].level, 3);  // 100 left, 200 after 1-3
    EXPECT_EQ(bought[2].region, 0) << "never affordable";
    // The opening 100 counts, but level 3's own pay does not: 100 + 700 + 400.
    EXPECT_DOUBLE_EQ(SavingsBefore(pay, 1, 3), 1200);
}

}  // namespace
}  // namespace dirtbike
