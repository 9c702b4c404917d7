// The game on its shipped content and a real profile: a failed save is shown where the player
// looks (the garage, the result screens) and the run ends saying what it could not save; a
// profile another instance holds is not played on.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "apps/dirtbike/Runner.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Input.h"
#include "engine/store/Store.h"
#include "tests/support/FullDisk.h"
#include "tests/support/ScratchDir.h"

using testing_disk::FullDisk;

// The disk as scripts see it: `set Disk.full true` fills it, `false` frees it again.
class Disk {
    REFLECT_CLASS(Disk)
};
REGISTER_TYPE(Disk) {
    t.Static("full", &FullDisk::full);
}

namespace {

class Profile : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        FullDisk::Install();
        FullDisk::full = false;
    }
    void TearDown() override { FullDisk::full = false; }

    dirtbike::RunResult Run(const std::string& script) {
        dirtbike::RunOptions o;
        o.scenario = "profile.scenario";
        o.scenarioText = script;
        o.contentDir = DIRTBIKE_CONTENT_DIR;
        o.dataDir = data.Path();
        return dirtbike::RunHeadless(o);
    }
    // The profile as an earlier launch left it, saved.
    void Seed(int cash) {
        auto store = Reopen();
        ASSERT_TRUE(store);
        store->SetInt("PlayerTotalCash", cash);
        ASSERT_TRUE(store->Flush());
    }
    std::unique_ptr<engine::Store> Reopen() {
        auto opened = engine::Store::Open(data / "profile.db");
        EXPECT_TRUE(opened.store) << opened.error;
        return std::move(opened.store);
    }
    ScratchDir data;
};

const char* const kBuyBike1 =
    "start Garage\n"
    "wait 0.5\n"
    "expect not active Canvas/SaveNotice/Banner\n"
    "set Disk.full true\n"
    "click Canvas/Cars/Next\n"
    "click Canvas/BuyCarBtn\n"
    "wait-frames 1\n"
    "expect pref car_1 = 1\n"
    "expect text Canvas/TopBar/CashBox/Cash = \"7200\"\n"
    "expect active Canvas/SaveNotice/Banner\n";

TEST_F(Profile, APurchaseOnAFullDiskIsShownUnsavedAndTheRunEndsWithStatus1) {
    Seed(9000);
    dirtbike::RunResult r = Run(kBuyBike1);
    EXPECT_EQ(r.exitCode, dirtbike::kExitFailed) << r.reportText;
    EXPECT_EQ(r.report["errors"].size(), 0u);
    for (const auto& e : r.report["expectations"]) EXPECT_TRUE(e["passed"].get<bool>()) << e;
    ASSERT_TRUE(r.report.contains("unsaved")) << r.reportText;
    EXPECT_NE(r.report["unsaved"].get<std::string>().find("full"), std::string::npos);
    EXPECT_NE(r.diagnostics.find("progress not saved"), std::string::npos) << r.diagnostics;
    EXPECT_NE(r.summary.find("progress not saved"), std::string::npos) << r.summary;
    // The profile holds the last save, whole: the cash and no bike bought with it.
    auto store = Reopen();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("PlayerTotalCash"), 9000);
    EXPECT_FALSE(store->HasKey("car_1"));
}

TEST_F(Profile, TheNextSavePointWritesWhatAFullDiskHeldBack) {
    Seed(9000);
    dirtbike::RunResult r = Run(std::string(kBuyBike1) +
                                "set Disk.full false\n"
                                "click Canvas/Cars/Next\n"
                                "click Canvas/BuyCarBtn\n"
                                "wait-frames 1\n"
                                "expect pref car_2 = 1\n"
                                "expect not active Canvas/SaveNotice/Banner\n");
    EXPECT_EQ(r.exitCode, dirtbike::kExitPassed) << r.reportText;
    EXPECT_FALSE(r.report.contains("unsaved"));
    auto store = Reopen();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("PlayerTotalCash"), 9000 - 1800 - 4500);
    EXPECT_EQ(store->GetInt("car_1"), 1);
    EXPECT_EQ(store->GetInt("car_2"), 1);
}

// On the race the notice waits for the result screen: the ride itself is not interrupted.
TEST_F(Profile, AWinOnAFullDiskShowsTheNoticeOnTheSuccessScreen) {
    Seed(100);
    dirtbike::RunResult r =
        Run("pref TutorialWithMasl 1\n"
            "pref levelNumber 1\n"
            "pref unlockedLevels 1\n"
            "set GameConstants.ActiveRegion 0\n"
            "set GameConstants.levelToReport 1\n"
            "start Gameplay_Region_1\n"
            "ads rewarded unavailable\n"
            "set Disk.full true\n"
            "wait 1\n"
            "click RaceCanvas/ObjectivePanel/Start\n"
            "wait 4\n"
            "autopilot on\n"
            "wait 2\n"
            "expect not active RaceScreens/SaveNotice/Banner\n"
            "wait-until GameConstants.islevelCompleted = true 100\n"
            "wait-frames 2\n"
            "expect active RaceScreens/Completed\n"
            "expect pref PlayerTotalCash > 100\n"
            "expect active RaceScreens/SaveNotice/Banner\n");
    EXPECT_EQ(r.exitCode, dirtbike::kExitFailed) << r.reportText;
    EXPECT_EQ(r.report["errors"].size(), 0u);
    for (const auto& e : r.report["expectations"]) EXPECT_TRUE(e["passed"].get<bool>()) << e;
    EXPECT_TRUE(r.report.contains("unsaved"));
    auto store = Reopen();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("PlayerTotalCash"), 100) << "nothing of the win reached the disk";
}

TEST_F(Profile, AProfileAnotherInstanceHoldsIsNotPlayedOn) {
    auto holder = engine::Store::Open(data / "profile.db").store;
    ASSERT_TRUE(holder);
    holder->SetInt("PlayerTotalCash", 9000);
    ASSERT_TRUE(holder->Flush());
    dirtbike::RunResult r = Run(kBuyBike1);
    EXPECT_EQ(r.exitCode, dirtbike::kExitError);
    ASSERT_EQ(r.report["errors"].size(), 1u) << r.reportText;
    std::string message = r.report["errors"][0]["message"];
    EXPECT_NE(message.find("in use by another instance of the game"), std::string::npos) << message;
    EXPECT_NE(message.find((data / "profile.db").string()), std::string::npos) << message;
    EXPECT_EQ(r.report["expectations"].size(), 0u) << "not one line of the script ran";
    holder->SetInt("car_3", 1);
    EXPECT_TRUE(holder->Flush()) << "the first instance plays on undisturbed";
}

// In a window the refusal is a screen of the game's own, up until the player closes the window
// or presses its QUIT button (here with Return, the focus starts on it).
TEST_F(Profile, AWindowOnAProfileInUseShowsWhyUntilItIsClosedOrQuit) {
    auto holder = engine::Store::Open(data / "profile.db").store;
    ASSERT_TRUE(holder);
    for (int pressAt : {0, 20}) {
        SCOPED_TRACE(pressAt);
        int shown = 0;
        dirtbike::FramePresenter window;
        window.beforeFrame = [&] {
            ++shown;
            engine::Input::SetKey(engine::KeyCode::Return, shown == pressAt);
            return shown <= 60;
        };
        dirtbike::RunOptions o;
        o.contentDir = DIRTBIKE_CONTENT_DIR;
        o.dataDir = data.Path();
        o.frames = 0;
        o.presenter = &window;
        dirtbike::RunResult r = dirtbike::RunHeadless(o);
        EXPECT_EQ(r.exitCode, dirtbike::kExitError);
        EXPECT_EQ(r.report["activeScene"], "ProfileInUse") << r.reportText;
        EXPECT_EQ(r.report["errors"].size(), 1u) << r.reportText;
        if (pressAt == 0)
            EXPECT_EQ(r.report["frames"], 60) << "shown until the window closed";
        else
            EXPECT_LT(r.report["frames"].get<int>(), pressAt + 5) << "quit by its button";
    }
}

}  // namespace
