// The campaign from one region to the next, on a copy of the game's content whose regions 2 to 5
// are region 1's levels again, each in its own play scene as levelgen writes it: winning a
// region's tenth level and pressing "Next" opens the next region's play scene on its first level,
// and winning region 5's last level leads to the main menu.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "apps/tools/levelgen/LevelGen.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Prefs.h"
#include "engine/store/Store.h"
#include "game/race/GameManager.h"
#include "game/race_ui/UINController.h"
#include "game/state/GameConstants.h"
#include "tests/apps/tools/levelgen/LevelRide.h"

namespace fs = std::filesystem;

namespace levelgen {
namespace {

constexpr int kRegions = 5;
constexpr int kLevelsPerRegion = 10;

// The game's content with regions 2..5 made from region 1's descriptions, their scenes written.
class FiveRegions : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("campaign_end_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        fs::copy(DIRTBIKE_CONTENT_DIR, content(), fs::copy_options::recursive);
        const fs::path levels = content() / "levels";
        for (int r = 2; r <= kRegions; ++r) {
            const fs::path dir = levels / ("region" + std::to_string(r));
            fs::remove_all(dir);  // the game's own region R gives way to region 1's levels
            fs::copy(levels / "region1", dir, fs::copy_options::recursive);
            std::ifstream in(dir / "region.json");
            nlohmann::ordered_json region = nlohmann::ordered_json::parse(in);
            region["scene"] = "Gameplay_Region_" + std::to_string(r);
            std::ofstream(dir / "region.json", std::ios::trunc) << region.dump(2);
        }
        std::ostringstream err;
        ASSERT_EQ(GenerateAllScenes(levels, content() / "scenes", err), kWritten) << err.str();
        engine::Prefs::Use(engine::Store::OpenInMemory());
        engine::BuildList::Reset();
        engine::BuildList::Load(content());
    }
    void TearDown() override {
        engine::BuildList::Reset();
        fs::remove_all(root_);
    }
    fs::path content() const { return root_ / "content"; }

    // Wins the last level of `region` (from 1) on a profile that has reached it, the success
    // screen shown; then the name of the active scene (or what stopped the race).
    std::string WinTheLastLevelOf(int region, LevelRide& ride) {
        engine::Prefs::SetInt("levelNumber", region * kLevelsPerRegion);
        engine::Prefs::SetInt("unlockedLevels", region * kLevelsPerRegion);
        if (!ride.StartRace())
            return "(no race in " + engine::SceneManager::GetActiveScene()->name() + ")";
        GameManager::instance->CarReachAtFininshLine(true);
        for (int i = 0; i < 60 * 6; ++i) ride.world().Frame(1.f / 60.f);
        engine::SceneManager::ProcessPendingLoads();
        return engine::SceneManager::GetActiveScene()->name();
    }
    fs::path root_;
};

TEST_F(FiveRegions, NextAfterARegionsTenthLevelOpensTheNextRegionsFirst) {
    for (int region = 1; region < kRegions; ++region) {
        SCOPED_TRACE("region " + std::to_string(region));
        LevelRide ride(kLevelsPerRegion, 0, region, content().string());
        ASSERT_EQ(WinTheLastLevelOf(region, ride), "Gameplay_Region_" + std::to_string(region));
        ASSERT_TRUE(UINController::instance);
        EXPECT_EQ(GameConstants::ActiveRegion, region);
        EXPECT_EQ(GameConstants::levelToReport, 1);
        UINController::instance->OnNextClick();
        engine::SceneManager::ProcessPendingLoads();
        ride.world().Frame(1.f / 60.f);
        EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(),
                  "Gameplay_Region_" + std::to_string(region + 1));
        ASSERT_TRUE(GameManager::instance);
        EXPECT_EQ(GameManager::instance->Record(), &GameManager::instance->LevelsData[0])
            << "the next region's race is armed on its first level";
    }
}

TEST_F(FiveRegions, WinningRegionFivesLastLevelLeadsToTheMainMenu) {
    LevelRide ride(kLevelsPerRegion, 0, kRegions, content().string());
    EXPECT_EQ(WinTheLastLevelOf(kRegions, ride), engine::BuildList::NameAt(1));
    EXPECT_EQ(engine::BuildList::NameAt(1), "MainMenu");
}

}  // namespace
}  // namespace levelgen
