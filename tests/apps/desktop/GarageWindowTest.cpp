// The garage's showroom in the real window on a virtual X server: the viewed bike drawn on the
// turntable in its own colours, PLAY for a bike the player owns, BUY and a padlock for one not
// yet bought.
#include <gtest/gtest.h>

#include "tests/apps/desktop/WindowPictures.h"

using namespace windowtest;

namespace {

bool BikeRed(int r, int g, int b) {
    return r > 150 && g < 70 && b < 70;
}
bool BikeBlue(int r, int g, int b) {
    return b > 150 && r < 80 && g < 120;
}
bool ButtonGreen(int r, int g, int b) {
    return r < 110 && g > 150 && b < 120;
}
bool ButtonOrange(int r, int g, int b) {
    return r > 220 && g > 110 && g < 170 && b < 60;
}
bool PadlockGold(int r, int g, int b) {
    return r > 220 && g > 165 && g < 215 && b < 90;
}

TEST(GarageWindow, TheShowroomShowsTheViewedBikeAndWhatItCosts) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    fs::path dir = FreshDir("garage");
    ASSERT_EQ(RunInWindow("garage-shots.scenario", dir), 0) << "see " << (dir / "report.json");
    const int x0 = 460, y0 = 160, x1 = 780, y1 = 520;  // the turntable's middle

    Picture owned = Load(dir / "showroom.png");
    ASSERT_EQ(owned.w, 1280);
    ASSERT_EQ(owned.h, 720);
    EXPECT_GT(owned.Count(x0, y0, x1, y1, BikeRed), 1200) << "the first bike's red";
    EXPECT_GT(owned.Count(1040, 435, 1260, 500, ButtonGreen), 6000) << "PLAY";
    EXPECT_EQ(owned.Count(x0, y0, x1, y1, PadlockGold), 0) << "no padlock on an owned bike";

    Picture locked = Load(dir / "showroom-locked.png");
    ASSERT_EQ(locked.w, 1280);
    EXPECT_GT(locked.Count(x0, y0, x1, y1, BikeBlue), 2000) << "the second bike's blue";
    EXPECT_GT(locked.Count(1040, 435, 1260, 500, ButtonOrange), 6000) << "BUY";
    EXPECT_GT(locked.Count(x0, y0, x1, y1, PadlockGold), 1200) << "its padlock";
    fs::remove_all(dir);
}

}  // namespace
