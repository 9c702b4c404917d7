// The race in the real window on a virtual X server: the success pop-up and the failure panel
// checked by pixels where their stars, buttons and texts must be, "next" pressed with the mouse,
// the minimap, the bike's shadow, and one ride that must come out the same in the window as
// headless.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/apps/desktop/WindowPictures.h"

using namespace windowtest;

namespace {

bool StarGold(int r, int g, int b) {
    return r > 235 && g > 180 && g < 225 && b < 80;
}
bool White(int r, int g, int b) {
    return r > 230 && g > 230 && b > 230;
}
bool Light(int r, int g, int b) {
    return r > 195 && g > 200 && b > 215;
}
bool ButtonGreen(int r, int g, int b) {
    return r < 110 && g > 150 && b < 120;
}
bool PanelBlue(int r, int g, int b) {
    return r < 40 && g < 45 && b > 35 && b < 60;
}

TEST(RaceWindow, SuccessAndFailureScreensAndTheMouseOnNext) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    fs::path dir = FreshDir("race");
    ASSERT_EQ(RunInWindow("race-results.scenario", dir), 0) << "see " << (dir / "report.json");

    Picture win = Load(dir / "success.png");
    ASSERT_EQ(win.w, 1280);
    ASSERT_EQ(win.h, 720);
    // The first star is always earned; the panel's box around it; NEXT's green face; the title.
    EXPECT_GT(win.Count(470, 200, 550, 285, StarGold), 1500) << "the first star";
    EXPECT_GT(win.Count(260, 150, 1020, 620, PanelBlue), 100000) << "the pop-up's box";
    EXPECT_GT(win.Count(790, 530, 990, 590, ButtonGreen), 6000) << "the next button";
    EXPECT_GT(win.Count(440, 110, 840, 150, White), 2000) << "the title";

    Picture lost = Load(dir / "failed.png");
    ASSERT_EQ(lost.w, 1280);
    EXPECT_GT(lost.Count(300, 180, 980, 540, PanelBlue), 100000) << "the failure panel";
    EXPECT_GT(lost.Count(500, 190, 780, 230, White), 1500) << "its title";
    EXPECT_GT(lost.Count(480, 280, 800, 320, Light), 800) << "the reason";
    EXPECT_EQ(lost.Count(470, 200, 550, 285, StarGold), 0) << "no stars on a lost race";
    fs::remove_all(dir);
}

// A video over the revive offer has the keys: Escape pressed during it does not turn the offer
// down beneath it, and the video's reward lets the race run on.
TEST(RaceWindow, KeysPressedUnderAFullScreenAdReachNothingBeneathIt) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    fs::path dir = FreshDir("ad-keys");
    ASSERT_EQ(RunInWindow("keys-under-an-ad.scenario", dir), 0) << "see " << (dir / "report.json");
    fs::remove_all(dir);
}

// The minimap's track line runs from sand yellow to orange; the player's arrow is green and the
// racing cars' icons red.
bool TrackLine(int r, int g, int b) {
    return r > 230 && g > 110 && g < 235 && b < 170 && g - b > 60;
}
bool Icon(int r, int g, int b) {
    return (g > 200 && r < 130 && b < 140) || (r > 200 && g < 100 && b < 90);
}
bool ButtonOrange(int r, int g, int b) {
    return r > 220 && g > 110 && g < 170 && b < 60;
}

TEST(RaceWindow, TutorialPanelThenTheMinimapInItsCorner) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    fs::path dir = FreshDir("minimap");
    ASSERT_EQ(RunInWindow("race-minimap.scenario", dir), 0) << "see " << (dir / "report.json");

    Picture tut = Load(dir / "tutorial.png");
    ASSERT_EQ(tut.w, 1280);
    EXPECT_GT(tut.Count(330, 200, 950, 520, PanelBlue), 100000) << "the panel's box";
    EXPECT_GT(tut.Count(500, 250, 780, 300, White), 600) << "its title";
    EXPECT_GT(tut.Count(500, 430, 780, 500, ButtonOrange), 10000) << "its button";

    Picture race = Load(dir / "minimap.png");
    ASSERT_EQ(race.w, 1280);
    ASSERT_EQ(race.h, 720);
    // The minimap camera's viewport, in picture rows from the top.
    int x0 = 1082, x1 = 1260, y0 = 111, y1 = 290;
    int line = race.Count(x0, y0, x1, y1, TrackLine);
    EXPECT_GT(line, 400) << "the track line inside the minimap";
    EXPECT_GT(race.Count(x0, y0, x1, y1, Icon), 40) << "an icon inside the minimap";
    // The line is the minimap's alone: the same stretch of the main view left of it has none of
    // its pixels to speak of.
    EXPECT_LT(race.Count(x0 - 400, y0, x1 - 400, y1, TrackLine), line / 4);
    // See-through: the view behind shows through its dark green, which alone would be about
    // (15, 31, 23); the sky behind it leaves it much lighter.
    auto opaque = [](int r, int g, int b) { return r < 40 && g < 55 && b < 45; };
    auto behind = [](int r, int, int b) { return r > 60 && b > 60; };
    int area = (x1 - x0) * (y1 - y0);
    EXPECT_LT(race.Count(x0, y0, x1, y1, opaque), area / 10) << "not a solid square";
    EXPECT_GT(race.Count(x0, y0, x1, y1, behind), area / 2) << "the sky shows through";
    fs::remove_all(dir);
}

// The bike throws its shadow on the road: held still a few seconds into the ride, the ground where
// the sun puts it (ahead and to the left of the rear wheel) is darker than the road beside it, and
// that is the shadow's doing: with shadows as bright as sunlight the same ground is as light as its
// surroundings. The run's drawing cost comes in its report.
TEST(RaceWindow, TheBikeShadesTheRoadBesideItsWheels) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    fs::path dir = FreshDir("shadow");
    ASSERT_EQ(RunScenario("race-shadow.scenario", dir, true, "report.json", "--stats"), 0)
        << "see " << (dir / "report.json");
    // --stats: the report tells what drawing the run cost.
    auto report = nlohmann::json::parse(std::ifstream(dir / "report.json"), nullptr, false);
    ASSERT_TRUE(report.contains("drawing")) << report.dump();
    const auto& drawing = report["drawing"];
    EXPECT_EQ(drawing["frames"], report["frames"]) << "every frame of the run drawn";
    EXPECT_GT(drawing["msPerFrame"].get<double>(), 0.0);
    EXPECT_GT(drawing["mostDrawCalls"].get<int>(), 50) << "the level's land, props, bike and HUD";
    EXPECT_GT(drawing["mostTriangles"].get<long long>(), 10000);
    Picture sun = Load(dir / "sun.png"), flat = Load(dir / "noshadow.png");
    ASSERT_EQ(sun.w, 1280);
    ASSERT_EQ(flat.w, 1280);
    // The shadow's box, and the road left and right of the bike at the same depth.
    auto under = [](const Picture& p) { return p.Brightness(580, 484, 615, 545); };
    auto beside = [](const Picture& p) {
        return (p.Brightness(515, 484, 570, 545) + p.Brightness(660, 484, 715, 545)) / 2;
    };
    EXPECT_LT(under(sun), 0.9 * beside(sun)) << "the shadow under the bike";
    EXPECT_GT(under(flat), 0.9 * beside(flat)) << "no shadow, no dark patch";
    EXPECT_LT(under(sun), 0.9 * under(flat)) << "the same ground in and out of the shadow";
    EXPECT_NEAR(beside(sun), beside(flat), 1.0) << "the road beside it lies in the sun either way";
    if (!HasFailure()) fs::remove_all(dir);
}

// The driving controls' white captions, where the controls stand at 1280 x 720: the steering
// pair at the foot on the left, the pedals, brake, jump and boosts on the right.
int ControlCaptions(const Picture& p) {
    return p.Count(35, 575, 285, 685, White) + p.Count(860, 410, 1245, 710, White);
}

// On a desktop the phone's driving controls go from the picture once the keys drive, the bike
// riding on all the same, and come back when the mouse presses where they are.
TEST(RaceWindow, TheDrivingControlsHideWhileTheKeysDriveAndComeBackToTheMouse) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    fs::path dir = FreshDir("play-view");
    ASSERT_EQ(RunInWindow("race-play-view.scenario", dir), 0) << "see " << (dir / "report.json");
    Picture touch = Load(dir / "touch.png"), keys = Load(dir / "keys.png"),
            mouse = Load(dir / "mouse.png");
    ASSERT_EQ(keys.w, 1280);
    ASSERT_EQ(keys.h, 720);
    int shown = ControlCaptions(touch);
    EXPECT_GT(shown, 800) << "the controls are up before anything is pressed";
    EXPECT_LT(ControlCaptions(keys), shown / 20) << "gone after a second on the forward key";
    EXPECT_GT(ControlCaptions(mouse), shown / 2) << "back after a click on the forward pedal";
    fs::remove_all(dir);
}

// A scenario is one game whichever way it is shown: the window draws, sounds and reads its input
// around the same 1/60 s frames, and none of that may change the ride. What the ride comes to is
// not the point (the bike's tuning moves it); that both ways agree on all of it is.
TEST(RaceWindow, OneRideComesOutTheSameInTheWindowAndHeadless) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    fs::path dir = FreshDir("both-ways");
    const std::string scenario = "ride-both-ways.scenario";
    int windowStatus = RunScenario(scenario, dir, true, "window.json");
    int headlessStatus = RunScenario(scenario, dir, false, "headless.json");
    auto read = [&](const char* name) {
        return nlohmann::json::parse(std::ifstream(dir / name), nullptr, false);
    };
    nlohmann::json window = read("window.json"), headless = read("headless.json");
    ASSERT_TRUE(headless.is_object()) << "no headless report; see " << dir;
    ASSERT_TRUE(window.is_object()) << "no window report; see " << dir;
    ASSERT_EQ(headless["errors"], nlohmann::json::array()) << "the ride did not run; see " << dir;
    ASSERT_EQ(headless["expectations"].size(), 5u) << "every line of the ride ran";
    EXPECT_EQ(windowStatus, headlessStatus);
    // Where everything stands, which cars are left, the race's flags and clock as the script read
    // them, and what the game logged, stored and reported on the way.
    for (const char* key : {"frames", "gameTime", "activeScene", "poses", "expectations", "store",
                            "events", "log", "exitStatus"})
        EXPECT_EQ(window[key], headless[key]) << key << " differs; see " << dir;
    if (!HasFailure()) fs::remove_all(dir);
}

}  // namespace
