// The menus in the real window on a virtual X server: pictures checked by pixels where the title,
// the focus frame and an unlocked and a locked level must be, and the keyboard alone taking the
// player from the main menu to level selection.
#include <gtest/gtest.h>

#include "tests/apps/desktop/WindowPictures.h"

using namespace windowtest;

namespace {

bool TitleGold(int r, int g, int b) {
    return r > 230 && g > 160 && g < 210 && b < 90;
}
bool PadlockGold(int r, int g, int b) {
    return r > 220 && g > 165 && g < 205 && b < 80;
}
bool White(int r, int g, int b) {
    return r > 230 && g > 230 && b > 230;
}
bool FocusYellow(int r, int g, int b) {
    return r > 240 && g > 215 && b > 90 && b < 150;
}

class MenuWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
        dir = FreshDir("menus");
    }
    void TearDown() override { fs::remove_all(dir); }
    int RunInWindow(const std::string& scenario) { return windowtest::RunInWindow(scenario, dir); }
    fs::path dir;
};

TEST_F(MenuWindow, MainMenuAndLevelSelectionLookRight) {
    ASSERT_EQ(RunInWindow("menu-shots.scenario"), 0);
    Picture menu = Load(dir / "main-menu.png");
    ASSERT_EQ(menu.w, 1280);
    ASSERT_EQ(menu.h, 720);
    EXPECT_GT(menu.Count(370, 100, 910, 200, TitleGold), 4000) << "the title";
    // The focus frame around PLAY, and PLAY's own label.
    EXPECT_GT(menu.Count(418, 312, 862, 428, FocusYellow), 1500) << "the focus frame";
    EXPECT_GT(menu.Count(560, 340, 720, 400, White), 400) << "PLAY's label";

    Picture levels = Load(dir / "level-selection.png");
    ASSERT_EQ(levels.w, 1280);
    // Level 1 open: its number, no padlock. Level 2 locked: a padlock.
    EXPECT_GT(levels.Count(491, 235, 621, 335, White), 300) << "level 1's number";
    EXPECT_EQ(levels.Count(491, 235, 621, 335, PadlockGold), 0) << "level 1 is open";
    EXPECT_GT(levels.Count(641, 235, 771, 335, PadlockGold), 600) << "level 2's padlock";
}

TEST_F(MenuWindow, TheKeyboardAloneReachesLevelSelection) {
    EXPECT_EQ(RunInWindow("menus-by-keyboard.scenario"), 0);
}

}  // namespace
