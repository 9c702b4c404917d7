// Level selection on the shipped scene: locks, stars and region counts from the stored progress
// across region boundaries, the level a button starts, the rewarded unlock and the back button.
#include <gtest/gtest.h>

#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/menus/UILevelSelection.h"
#include "game/state/GameConstants.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/analytics/AnalyticsLog.h"
#include "tests/game/menus/MenuFixture.h"

namespace {

using engine::Prefs;

const std::string kPages = "Canvas/Screen/Pages/";
const std::string kRows = "Canvas/Screen/RegionList/levelsSelection/";

// Regions count from 0 and levels from 1, while pages are named from 1: Level(1, 3) gives
// "Canvas/Screen/Pages/Page 2/Level 3".
std::string Level(int region, int level) {
    return kPages + "Page " + std::to_string(region + 1) + "/Level " + std::to_string(level);
}
std::string Row(int region) {
    return kRows + "Region " + std::to_string(region + 1);
}

class LevelSelection : public menutest::MenuFixture {
  protected:
    UILevelSelection* Screen() { return engine::FindObjectOfType<UILevelSelection>(); }
    // Looks at each star's own switch and not at its visibility, so stars on a page that is not
    // shown are counted as well. The level must exist in the scene, because the lookup result is
    // used directly.
    int LitStars(int region, int level) {
        int lit = 0;
        for (int k = 1; k <= 3; ++k)
            lit += At(Level(region, level) + "/Stars/Star " + std::to_string(k) + "/Lit")
                       ->activeSelf();
        return lit;
    }
    bool Locked(int region, int level) { return At(Level(region, level) + "/Lock")->activeSelf(); }
    // A failed ASSERT leaves this helper but not the test that called it, so the path is printed
    // to show which press went wrong.
    void Press(const std::string& path) {
        ASSERT_NE(At(path), nullptr) << path;
        ASSERT_TRUE(At(path)->GetComponent<engine::Button>()->Press()) << path;
    }
};

TEST_F(LevelSelection, LocksStarsAndRegionCountsAcrossARegionBoundary) {
    // Twelve levels are the ten of region 0 and the first two of region 1, which makes level 3 of
    // region 1 the first locked one. The star keys take the region from 0 and the level from 1.
    Prefs::SetInt("unlockedLevels", 12);
    Prefs::SetInt("stars_0_10", 3);
    Prefs::SetInt("stars_1_1", 2);
    Prefs::SetInt("stars_1_3", 1);
    // A stored zero is not a win: region 0 still counts one won level, the tenth.
    Prefs::SetInt("stars_0_1", 0);
    Open("UILevelSelection");
    struct Case {
        int region, level;
        bool locked;
        int stars;
    };
    // Level 3 of region 1 is locked and yet shows its stored star: stars are drawn from their own
    // key, whatever the lock says.
    const Case cases[] = {{0, 1, false, 0}, {0, 10, false, 3}, {1, 1, false, 2},
                          {1, 2, false, 0}, {1, 3, true, 1},   {2, 1, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Level(c.region, c.level));
        EXPECT_EQ(Locked(c.region, c.level), c.locked);
        EXPECT_EQ(At(Level(c.region, c.level) + "/Selected")->activeSelf(), !c.locked);
        EXPECT_EQ(LitStars(c.region, c.level), c.stars);
    }
    // The offer sits on the first locked level only.
    EXPECT_TRUE(At(Level(1, 3) + "/WatchVideo")->activeSelf());
    EXPECT_FALSE(At(Level(1, 4) + "/WatchVideo")->activeSelf());
    EXPECT_FALSE(At(Level(0, 2) + "/WatchVideo")->activeSelf());
    // Won levels per region, and which regions are open.
    const char* status[] = {"<b>1</b>/<b>10</b>", "<b>2</b>/<b>10</b>", "<b>0</b>/<b>10</b>"};
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(Row(r));
        EXPECT_EQ(At(Row(r) + "/regionStatus")->GetComponent<engine::Text>()->text, status[r]);
        // Region index 2 begins at level 21, beyond the 12 unlocked, so its row alone is locked
        // among these three.
        EXPECT_EQ(At(Row(r) + "/Lock")->activeSelf(), r == 2);
    }
    // The page with the newest unlocked level is the one shown.
    EXPECT_TRUE(Active(kPages + "Page 2"));
    EXPECT_FALSE(Active(kPages + "Page 1"));
    EXPECT_TRUE(Active(Row(1) + "/openTip"));
    // The region index counts from 0, so level 12 lies in region 1. The fixture starts this value
    // at -1, which shows that opening the screen has set it.
    EXPECT_EQ(GameConstants::ActiveRegion, 1);
}

TEST_F(LevelSelection, AStoredCountAboveTheGameUnlocksEveryLevelAndOffersNoVideo) {
    Prefs::SetInt("unlockedLevels", 70);
    Open("UILevelSelection");
    // Five regions of ten levels make 50, and the stored 70 is cut down to that.
    EXPECT_EQ(Screen()->unLockedLevels, 50);
    // Region 4, level 10 is level 50, the last one there is.
    EXPECT_FALSE(Locked(4, 10));
    for (int r = 0; r < 5; ++r)
        for (int l = 1; l <= 10; ++l) EXPECT_FALSE(At(Level(r, l) + "/WatchVideo")->activeSelf());
}

// A level button tells the level within its region before it is accepted, so the start event and
// the play scene are those of the region that holds the level, on both sides of each boundary.
TEST_F(LevelSelection, ALevelButtonStartsItsOwnRegionsLevel) {
    struct Case {
        int region, level;
        const char* start;
        const char* scene;
    };
    const Case cases[] = {{0, 10, "Region:1:Level:Start_10", "Gameplay_Region_1"},
                          {1, 1, "Region:2:Level:Start_1", "Gameplay_Region_2"},
                          {4, 10, "Region:5:Level:Start_10", "Gameplay_Region_5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        // With all 50 levels open, no case can fail on a lock.
        Prefs::SetInt("unlockedLevels", 50);
        // The bike and the gun get values other than 0 so that the garage events below prove they
        // report the selection; smoke and jet are left unset and report 0.
        Prefs::SetInt("Selectedcar", 2);
        GameConstants::currentGun = 1;
        Open("UILevelSelection");
        sdk::AnalyticsLog::Reset();
        // Brings up the page of the level's region before its button is pressed. The log is
        // cleared afterwards, so the expected list holds just what the press itself sends.
        Screen()->OnClickEpisode(c.region);
        sdk::AnalyticsLog::Reset();
        Press(Level(c.region, c.level));
        EXPECT_EQ(DesignEvents(),
                  (std::vector<std::string>{"Garage:Bike:Used:2", "Garage:Smoke:Used:0",
                                            "Garage:Gun:Used:1", "Garage:Jet:Used:0", c.start,
                                            "UI:GamePlay:Started"}));
        // Two numberings meet here: the reported level counts within its region, while the stored
        // one runs through the whole game. Region 1, level 1 is reported as 1 and stored as 1 * 10
        // + 1 = 11.
        EXPECT_EQ(GameConstants::levelToReport, c.level);
        EXPECT_EQ(Prefs::GetInt("levelNumber"), c.region * 10 + c.level);
        EXPECT_TRUE(Active("Canvas/loadingScreen"));
        // The two runs bracket the wait on the loading screen: the scene has not changed after 1.9
        // seconds and has changed by 2.1.
        Run(1.9f);
        EXPECT_EQ(ActiveScene(), "UILevelSelection");
        Run(0.2f);
        EXPECT_EQ(ActiveScene(), c.scene);
    }
}

TEST_F(LevelSelection, LockedOrUnknownLevelsLoadNothing) {
    Prefs::SetInt("unlockedLevels", 3);
    Open("UILevelSelection");
    UILevelSelection* s = Screen();
    s->OnLevelClick(4);  // locked
    EXPECT_FALSE(s->isLevelClicked);
    // Beyond the region table: no region holds it, so no play scene that does not exist.
    s->unLockedLevels = 99;
    s->OnLevelClick(51);
    EXPECT_FALSE(s->isLevelClicked);
    EXPECT_FALSE(Active("Canvas/loadingScreen"));
    // Longer than the wait of about two seconds before a play scene loads, so a load started by
    // mistake would show.
    Run(2.5f);
    EXPECT_EQ(ActiveScene(), "UILevelSelection");
    EXPECT_EQ(Prefs::GetInt("levelNumber"), 0);
}

TEST_F(LevelSelection, TheRewardedUnlockComesOnlyWithACompletedVideo) {
    sdk::AdControl::SetRewardedAvailability(sdk::Availability::Available);
    Open("UILevelSelection");
    Run(0.2f);
    ASSERT_TRUE(At(Level(0, 2) + "/WatchVideo")->activeSelf());
    // Skipped: nothing changes.
    sdk::AdControl::SetNextVideoFate(sdk::VideoFate::Skip);
    Press(Level(0, 2) + "/WatchVideo");
    // The fixture's rewarded video lasts half a second, so one second runs past its end and its
    // result has arrived.
    Run(1.f);
    EXPECT_EQ(Prefs::GetInt("unlockedLevels"), 1);
    EXPECT_TRUE(Locked(0, 2));
    // Watched to the end: level 2 opens and the offer moves on to level 3.
    sdk::AdControl::SetNextVideoFate(sdk::VideoFate::Complete);
    Press(Level(0, 2) + "/WatchVideo");
    Run(1.f);
    EXPECT_EQ(Prefs::GetInt("unlockedLevels"), 2);
    EXPECT_FALSE(Locked(0, 2));
    EXPECT_FALSE(At(Level(0, 2) + "/WatchVideo")->activeSelf());
    EXPECT_TRUE(At(Level(0, 3) + "/WatchVideo")->activeSelf());
    // No video ready: the message, and no unlock.
    sdk::AdControl::SetRewardedAvailability(sdk::Availability::Unavailable);
    Press(Level(0, 3) + "/WatchVideo");
    Run(1.f);
    EXPECT_TRUE(Active("Canvas/Screen/videoNotAvailable"));
    EXPECT_EQ(Prefs::GetInt("unlockedLevels"), 2);
}

// The region list opens on the region of the newest unlocked level and stays there once the
// screen runs: the scrollbar keeps what the screen set, and the list shows the same place.
TEST_F(LevelSelection, TheRegionListStaysOnTheNewestRegion) {
    struct Case {
        int unlocked;  // 0: a first visit, no stored count
        float scroll;
    } cases[] = {{0, 1.f / 6.f}, {12, 2.f / 6.f}, {25, 3.f / 6.f + 0.165f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unlocked);
        if (c.unlocked > 0) Prefs::SetInt("unlockedLevels", c.unlocked);
        Open("UILevelSelection");
        Run(0.5f);
        auto* bar = At("Canvas/Screen/RegionScroll")->GetComponent<engine::Scrollbar>();
        auto* list = At("Canvas/Screen/RegionList")->GetComponent<engine::ScrollRect>();
        EXPECT_NEAR(bar->value, c.scroll, 1e-5);
        // A top-to-bottom bar: 0 is the top of the list.
        EXPECT_NEAR(list->normalizedPosition.y, 1.f - c.scroll, 1e-5);
    }
    // The bar moved by hand moves the list with it.
    auto* bar = At("Canvas/Screen/RegionScroll")->GetComponent<engine::Scrollbar>();
    auto* content = At(kRows.substr(0, kRows.size() - 1))->GetComponent<engine::RectTransform>();
    bar->SetValue(0.f);
    float top = content->anchoredPosition.y;
    bar->SetValue(1.f);
    EXPECT_GT(content->anchoredPosition.y, top) << "the list moved up to show its end";
}

TEST_F(LevelSelection, FirstVisitAndTheBackButton) {
    Open("UILevelSelection");
    // The profile is empty, so opening the screen itself stored the first unlocked level and the
    // starting cash of 100.
    EXPECT_EQ(Prefs::GetInt("unlockedLevels"), 1);
    EXPECT_EQ(Prefs::GetInt("PlayerTotalCash"), 100);
    EXPECT_EQ(At("Canvas/Screen/CashBox/Cash")->GetComponent<engine::Text>()->text, "100");
    EXPECT_EQ(DesignEvents(),
              (std::vector<std::string>{"UI:RegionSelection:Opened", "ScreenOpen:LevelSelection"}));
    // Going back takes two presses: the first swaps the level page for the region's info and stays
    // in the scene, the second leaves for the garage.
    Press("Canvas/Screen/Back");
    EXPECT_FALSE(Active(kPages + "Page 1"));
    EXPECT_TRUE(Active(kRows + "Region 1 Info"));
    // Gives a wrongly requested scene load the frames it would need to show.
    Run(0.1f);
    EXPECT_EQ(ActiveScene(), "UILevelSelection");
    Press("Canvas/Screen/Back");
    Run(0.1f);
    EXPECT_EQ(ActiveScene(), "Garage");
    EXPECT_EQ(DesignEvents().back(), "RegionSelection:BackClk");
}

}  // namespace
