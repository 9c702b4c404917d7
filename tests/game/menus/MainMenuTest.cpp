// The main menu and the second menu on the shipped scenes: balances, the design event of every
// button in its exact name, where each leads, and the quit confirmation.
#include <gtest/gtest.h>

#include <functional>

#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/menus/UIMainMenu.h"
#include "game/state/GameConstants.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/analytics/AnalyticsLog.h"
#include "tests/game/menus/MenuFixture.h"

namespace {

using engine::Prefs;

class MainMenu : public menutest::MenuFixture {
  protected:
    // Goes through the button itself instead of calling the menu's handler, so the wiring in the
    // shipped scene is tested too, and a button that refuses the press fails the test.
    void Press(const std::string& path) {
        ASSERT_NE(At(path), nullptr) << path;
        ASSERT_TRUE(At(path)->GetComponent<engine::Button>()->Press()) << path;
    }
    std::string Text(const std::string& path) {
        return At(path)->GetComponent<engine::Text>()->text;
    }
};

TEST_F(MainMenu, OpensWithTheStoredBalances) {
    // Stored before the scene opens, because the texts are checked right after its first frame.
    Prefs::SetInt("PlayerTotalCash", 1250);
    Prefs::SetInt("PlayerTotalGold", 12);
    Open("MainMenu");
    EXPECT_EQ(Text("Canvas/gamePanel/CashBox/Cash"), "1250");
    EXPECT_EQ(Text("Canvas/gamePanel/GoldBox/Gold"), "12");
    // The whole list is compared, so a second opening event would fail as well.
    EXPECT_EQ(DesignEvents(), std::vector<std::string>{"UI:MainMenu:Opened"});
}

TEST_F(MainMenu, EveryButtonSendsItsEventAndLeadsWhereItShould) {
    struct Case {
        const char* button;
        const char* event;  // null: none
        const char* scene;  // where the menu leads
        int interstitials;  // shown on the way
        const char* url;    // link opened, or null
    };
    // Play and Garage lead to the same scene, but Play alone shows an interstitial on the way.
    const Case cases[] = {
        {"Play", "MainMenu:PlayClk", "Garage", 1, nullptr},
        {"Garage", "MainMenu:GarageClk", "Garage", 0, nullptr},
        {"Levels", nullptr, "UILevelSelection", 0, nullptr},
        {"MoreGames", "MainMenu:MoreGamesClk", "MainMenu", 0, "developer?id="},
        {"Privacy", "MainMenu:PrivacyClk", "MainMenu", 0, "privacy"},
        {"RateUs", "MainMenu:RateUsClk", "MainMenu", 0, "details?id="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Forgets the links opened by the previous row, so that the count of one below holds for
        // each row by itself.
        engine::Application::Reset();
        Open("MainMenu");
        Run(0.2f);  // the interstitial is loaded
        // The counter keeps running from row to row, so the rows compare the difference and not
        // the total.
        int shown = sdk::AdMediation::Instance()->counters().interstitialShows;
        // Cleared after the menu has opened; its own opening event would otherwise come first in
        // the list.
        sdk::AnalyticsLog::Reset();
        Press(std::string("Canvas/gamePanel/") + c.button);
        Run(0.1f);
        std::vector<std::string> events = DesignEvents();
        if (c.event) {
            ASSERT_FALSE(events.empty());
            // The button's event is expected first, as the scene it leads to may add events of its
            // own.
            EXPECT_EQ(events.front(), c.event);
        } else {
            // Levels has no event of its own. The scene it opens may send some, so the list need
            // not be empty, but it must not start with a "MainMenu:" event.
            EXPECT_TRUE(events.empty() || events.front().rfind("MainMenu:", 0) != 0);
        }
        EXPECT_EQ(ActiveScene(), c.scene);
        EXPECT_EQ(sdk::AdMediation::Instance()->counters().interstitialShows - shown,
                  c.interstitials);
        auto urls = engine::Application::OpenedUrls();
        if (c.url) {
            ASSERT_EQ(urls.size(), 1u);
            EXPECT_NE(urls[0].find(c.url), std::string::npos) << urls[0];
        } else {
            EXPECT_TRUE(urls.empty());
        }
    }
    EXPECT_EQ(Prefs::GetInt("RatingDoneByUser"), 1);
    EXPECT_EQ(Prefs::GetInt("isRateUsDone"), 1);
}

// The back key opens the confirmation once per press; its no button closes it and the key can
// open it again; yes quits.
TEST_F(MainMenu, TheQuitConfirmation) {
    for (const char* scene : {"MainMenu", "UIMainMenu"}) {
        SCOPED_TRACE(scene);
        // Also clears the quit request left by the first scene's pass; the check before pressing
        // Yes would fail on it otherwise.
        engine::Application::Reset();
        Open(scene);
        auto* menu = engine::FindObjectOfType<UIMainMenu>();
        ASSERT_NE(menu, nullptr);
        EXPECT_FALSE(Active("Canvas/exitPanel"));
        engine::Input::SetKey(engine::KeyCode::Escape, true);
        Run(0.5f);  // held: one opening only
        EXPECT_TRUE(menu->ExitShown);
        EXPECT_TRUE(Active("Canvas/exitPanel"));
        EXPECT_FALSE(Active("Canvas/gamePanel"));
        // The key is released before No is pressed, so that setting it again below is a new press
        // and not the old one still held.
        engine::Input::SetKey(engine::KeyCode::Escape, false);
        Press("Canvas/exitPanel/No");
        EXPECT_FALSE(menu->ExitShown);
        EXPECT_TRUE(Active("Canvas/gamePanel"));
        engine::Input::SetKey(engine::KeyCode::Escape, true);
        Run(0.05f);
        engine::Input::SetKey(engine::KeyCode::Escape, false);
        EXPECT_TRUE(Active("Canvas/exitPanel"));
        // Opening the confirmation must not quit by itself; the request comes with Yes.
        EXPECT_FALSE(engine::Application::IsQuitRequested());
        Press("Canvas/exitPanel/Yes");
        EXPECT_TRUE(engine::Application::IsQuitRequested());
    }
}

// With the achievements list over the menu, the back key closes the list and nothing else.
TEST_F(MainMenu, TheBackKeyClosesTheAchievementsListFirst) {
    Open("MainMenu");
    Press("Canvas/gamePanel/Achievements");
    Run(0.1f);
    // The list belongs to a root object of its own, apart from the menu's Canvas, so both could
    // react to the same key.
    ASSERT_TRUE(Active("LocalAchievements/Canvas/bgPanel"));
    engine::Input::SetKey(engine::KeyCode::Escape, true);
    Run(0.05f);
    engine::Input::SetKey(engine::KeyCode::Escape, false);
    // Frames after the release as well, in case the menu answered the same press late, once the
    // list was gone.
    Run(0.05f);
    EXPECT_FALSE(Active("LocalAchievements/Canvas/bgPanel"));
    EXPECT_FALSE(Active("Canvas/exitPanel"));
    EXPECT_FALSE(engine::FindObjectOfType<UIMainMenu>()->ExitShown);
}

// Unlike Play in the first menu, which leads to the garage.
TEST_F(MainMenu, TheSecondMenuPlaysIntoLevelSelection) {
    Open("UIMainMenu");
    Press("Canvas/gamePanel/Play");
    Run(0.1f);
    EXPECT_EQ(ActiveScene(), "UILevelSelection");
}

}  // namespace
