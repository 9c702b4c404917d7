// Ads in the window, both looks: on the desktop no interstitial covers the pause panel and the
// rewarded video is a bonus card in the middle; as a phone shows them (--ads phone) both are
// full-screen. Either way the watched video revives the bike.
#include <gtest/gtest.h>

#include "tests/apps/desktop/WindowPictures.h"

using namespace windowtest;

namespace {

bool PanelBlue(int r, int g, int b) {
    return r < 40 && g < 45 && b > 35 && b < 60;
}
bool ButtonOrange(int r, int g, int b) {
    return r > 220 && g > 110 && g < 170 && b < 60;
}
bool AdDark(int r, int g, int b) {
    return r < 30 && g < 30 && b < 35;
}

}  // namespace

TEST(AdWindow, DesktopAdsLeaveTheGameClearAndPhoneAdsCoverIt) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    for (bool phone : {false, true}) {
        SCOPED_TRACE(phone ? "phone" : "desktop");
        fs::path dir = FreshDir(phone ? "ads-phone" : "ads-desktop");
        ASSERT_EQ(RunScenario("ad-flows.scenario", dir, true, "report.json",
                              phone ? "--ads phone" : "--ads desktop"),
                  0)
            << "see " << (dir / "report.json");
        Picture paused = Load(dir / "paused.png"), video = Load(dir / "video.png");
        ASSERT_EQ(paused.w, 1280);
        ASSERT_EQ(video.w, 1280);
        int panel = paused.Count(300, 150, 980, 570, PanelBlue);
        int dark = paused.Count(0, 0, 1280, 720, AdDark);
        int card = video.Count(390, 230, 890, 490, PanelBlue);
        int skip = video.Count(550, 416, 730, 472, ButtonOrange);
        if (phone) {
            EXPECT_LT(panel, 5000) << "the interstitial covers the pause panel";
            EXPECT_GT(dark, 800000) << "the interstitial fills the window";
            EXPECT_LT(card, 5000) << "the video fills the window";
        } else {
            EXPECT_GT(panel, 50000) << "the pause panel, no interstitial over it";
            EXPECT_GT(card, 60000) << "the bonus card";
            EXPECT_GT(skip, 4000) << "its SKIP button";
        }
        fs::remove_all(dir);
    }
}
