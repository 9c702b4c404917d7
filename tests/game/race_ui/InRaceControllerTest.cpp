// The in-race controller on the race fixture scene: what a won, failed or paused race pays, stores
// and shows, and the three rewarded offers end to end on the ad stand-in.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/Debug.h"
#include "engine/platform/Input.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "game/garage/GarageItems.h"
#include "game/race_ui/CompletePopup.h"
#include "game/race_ui/GameOverScreen.h"
#include "game/race_ui/RaceResult.h"
#include "game/race_ui/UINController.h"
#include "game/services/AdsManager.h"
#include "game/state/GameConstants.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/analytics/AnalyticsLog.h"
#include "tests/game/race/RaceSceneFixture.h"

using namespace engine;
using sdk::AdControl;
using sdk::Availability;
using sdk::VideoFate;

namespace {

// Five regions of ten levels, as the game ships them.
std::shared_ptr<RegionsLevelsDetails> FiveRegions() {
    // Row r covers the global levels r * 10 + 1 to (r + 1) * 10: row 0 is 1 to 10 and row 4 is 41
    // to 50. The global number of a level is therefore region * 10 + level, with regions counted
    // from 0.
    auto table = std::make_shared<RegionsLevelsDetails>();
    for (int r = 0; r < 5; ++r) table->LevelsDetails.push_back({r * 10 + 1, (r + 1) * 10, 9});
    return table;
}

// Searches the kept log entries for a part of their text. SetUp clears them, so lines from an
// earlier test cannot match.
bool LogHas(const std::string& text) {
    for (const auto& e : Debug::Entries())
        if (e.text.find(text) != std::string::npos) return true;
    return false;
}

// Adds each comparison as 0 or 1, so it counts entries and not occurrences: an entry holding the
// text twice still counts once.
int LogCount(const std::string& text) {
    int n = 0;
    for (const auto& e : Debug::Entries()) n += e.text.find(text) != std::string::npos;
    return n;
}

// Each test first stores its preferences and constants, then calls LoadRace, then starts the race,
// because the controller reads the stored progress while it comes up.
class InRace : public RaceScene {
  protected:
    // The race fixture plus the controller's own panels and labels.
    void LoadRace() {
        // Loads bare panels and labels, then hangs them on the controller by hand. The panels
        // start inactive, so one found active later was opened by the code under test. The region
        // table is assigned after the load, so whatever the controller reads during the load is
        // read without it.
        Load(R"({"name": "Screens", "children": [
                   {"name": "Paused", "active": false}, {"name": "Completed", "active": false},
                   {"name": "Failed", "active": false}, {"name": "RateUs", "active": false},
                   {"name": "Double", "active": false}, {"name": "Skip", "active": false},
                   {"name": "Gold", "components": [{"type": "Text"}]},
                   {"name": "Score", "components": [{"type": "Text"}]},
                   {"name": "Offer", "components": [{"type": "Text"}]}]},
                 {"name": "Ads", "components": [{"type": "AdsManager"}]})");
        ui->gamePaused = Find("Screens/Paused");
        ui->levelCompleted = Find("Screens/Completed");
        ui->levelFailed = Find("Screens/Failed");
        ui->RateUsPanel = Find("Screens/RateUs");
        ui->DoubleRewardPanel = Find("Screens/Double");
        ui->SkipLevelPanel = Find("Screens/Skip");
        ui->GoldScore = Find("Screens/Gold")->GetComponent<engine::Text>();
        ui->CompleteScore = Find("Screens/Score")->GetComponent<engine::Text>();
        ui->DoubleCoinsText = Find("Screens/Offer")->GetComponent<engine::Text>();
        ui->RegionLevelsData = FiveRegions();
    }
    void SetUp() override {
        RaceScene::SetUp();
        Debug::Clear();
        Debug::SetEcho(false);
        // Drops the static instance of an earlier test so that the AdsManager in this test's scene
        // can take its place. Availability is static as well and is set back here, because one of
        // the tests below turns it off.
        AdsManager::Instance = nullptr;
        AdControl::SetRewardedAvailability(Availability::Available);
    }
    // The race manager's win: the player reached the end point with no car destroyed (100
    // points, stars left at 3), and the flag 5 s of real time later.
    void WinByArrival() {
        // Needs LoadRace first. The 5.2 s go just past the 5 s delay, so on return the win has
        // been paid and the success screen or the rating question is up, with time stopped.
        StartRace();
        race->CarReachAtFininshLine(true);
        Seconds(5.2f);
    }
    // The offer is picked by the name of the button pressed, so a bare object with the right name
    // is enough; a misspelt name would ask for a different offer.
    void Watch(const char* offer) {
        GameObject* button = GameObject::Create(offer);
        ui->OnClickWatchVideoBtn(button);
    }
    // Long enough for the stand-in's video (its length from the settings) to end.
    void RealSeconds(float s) { Seconds(s); }
    int Cash() const { return Prefs::GetInt("PlayerTotalCash"); }
    int Gold() const { return Prefs::GetInt("PlayerTotalGold"); }
};

TEST_F(InRace, AWinPaysTheScoreAsCashAndAHundredthAsGoldAndStoresStarsAndProgress) {
    Prefs::SetInt("PlayerTotalCash", 40);
    Prefs::SetInt("levelNumber", 1);
    Prefs::SetInt("unlockedLevels", 1);
    LoadRace();
    ui->AddScore(150);  // damage dealt before the arrival's 100
    WinByArrival();
    EXPECT_TRUE(ui->isLevelWasComplete);
    EXPECT_EQ(Time::timeScale, 0.f) << "the success screen stops time";
    EXPECT_TRUE(ui->levelCompleted->activeSelf());
    EXPECT_FALSE(ui->controlsCanvas->activeSelf());
    // 150 for damage and 100 for the arrival make a score of 250, all of it paid on top of the 40
    // held. Gold is 250 / 100 in whole numbers, so 2 and not 2.5.
    EXPECT_EQ(Cash(), 40 + 250);
    EXPECT_EQ(Gold(), 2);
    EXPECT_EQ(Prefs::GetInt("stars_0_1"), 3);
    EXPECT_EQ(ui->CompleteScore->text, "250");
    EXPECT_EQ(ui->GoldScore->text, "2");
    EXPECT_EQ(ui->DoubleCoinsText->text, "you earned 250 coins. watch video ad to double it.");
    EXPECT_EQ(GameConstants::levelToReport, 2);
    EXPECT_EQ(Prefs::GetInt("unlockedLevels"), 2);
    EXPECT_EQ(Prefs::GetInt("levelNumber"), 3) << "moved on once, and once more below the top";
    // The flag stays up, but the race pays once.
    Seconds(1.f);
    EXPECT_EQ(Cash(), 290);
    // The success count is held to one as well: a controller reacting to the raised flag in each
    // frame would have pushed it far higher during the extra second.
    EXPECT_EQ(Prefs::GetInt("Rating"), 1);
}

// A balance stored as text (an edited or old profile): the garage shows what the race pays into.
TEST_F(InRace, ABalanceStoredAsTextIsReadAlikeByTheGarageAndTheRace) {
    // Writes a string under a key that is otherwise stored as a number, going round SetInt to get
    // the odd type in. Both readers must turn "7" into 7: the garage shows it, and the race adds
    // its 100 points to reach 107.
    Prefs::Current().Set("PlayerTotalCash", std::string("7"));
    EXPECT_EQ(GarageItems().StoredCash(), 7);
    LoadRace();
    WinByArrival();
    EXPECT_EQ(Cash(), 107);
}

// One row: what is stored and earned beforehand, and what must be stored after a win worth 100
// points.
struct StarsCase {
    const char* what;
    int storedStars, earned, cash;
    int wantStars, wantCash;
};
class Stars : public InRace, public ::testing::WithParamInterface<StarsCase> {};

TEST_P(Stars, KeepTheBestAndBadStoredValuesAreClamped) {
    const StarsCase& c = GetParam();
    Prefs::SetInt("stars_0_1", c.storedStars);
    Prefs::SetInt("PlayerTotalCash", c.cash);
    LoadRace();
    StartRace();
    ui->EarnedStars = c.earned;
    race->CarReachAtFininshLine(true);  // 100 points; the arrival leaves the stars as they are
    Seconds(5.2f);
    EXPECT_EQ(Prefs::GetInt("stars_0_1"), c.wantStars);
    EXPECT_EQ(Cash(), c.wantCash);
}

// Earning 3 over a stored 1 writes 3, while earning 1 under a stored 3 writes nothing. The stored
// 7 counts as 3 for the comparison; 2 is not better, so the key keeps its 7. Cash of -500 is taken
// as 0 before paying, which gives 100 and not -400.
INSTANTIATE_TEST_SUITE_P(
    InRace, Stars,
    ::testing::Values(StarsCase{"more stars raise the key", 1, 3, 0, 3, 100},
                      StarsCase{"fewer stars keep the stored ones", 3, 1, 0, 3, 100},
                      StarsCase{"a stored 7 reads as 3 and is left alone", 7, 2, 0, 7, 100},
                      StarsCase{"negative cash starts again from 0", 0, 2, -500, 2, 100}));

// Regions count from 0 and levels from 1 within their region; the last field is the log line that
// tells which branch was taken.
struct NextCase {
    int region, level;
    int wantRegion, wantLevel;
    const char* log;
};
class NextLevel : public InRace, public ::testing::WithParamInterface<NextCase> {};

TEST_P(NextLevel, CrossesRegionsAndTheLastOneEndsTheGame) {
    const NextCase& c = GetParam();
    levelCount = 10;
    GameConstants::ActiveRegion = c.region;
    GameConstants::levelToReport = c.level;
    // The stored keys hold the global number, the constants the number within the region: region
    // 3, level 10 becomes 40, the last level of the row 31 to 40.
    int global = c.region * 10 + c.level;
    Prefs::SetInt("levelNumber", global);
    Prefs::SetInt("unlockedLevels", global);
    LoadRace();
    WinByArrival();
    EXPECT_EQ(GameConstants::ActiveRegion, c.wantRegion);
    EXPECT_EQ(GameConstants::levelToReport, c.wantLevel);
    EXPECT_TRUE(LogHas(c.log)) << c.log;
    // The key is built from the level that was played. By now ActiveRegion and levelToReport may
    // have moved on, and stars stored under those would land on the next level.
    EXPECT_EQ(Prefs::GetInt("stars_" + std::to_string(c.region) + "_" + std::to_string(c.level)),
              3);
}

// The four rows are a step inside a region, two crossings into the next region's level 1, and the
// very last level, which stays where it is. The log counts regions from 1, so moving to index 1
// reads "region 2".
INSTANTIATE_TEST_SUITE_P(
    InRace, NextLevel,
    ::testing::Values(NextCase{0, 4, 0, 5, "<color=green>only level incremented 1</color>"},
                      NextCase{0, 10, 1, 1, "<color=green>next region 2 level 1</color>"},
                      NextCase{3, 10, 4, 1, "<color=green>next region 5 level 1</color>"},
                      NextCase{4, 10, 4, 10, "<color=green>game ended, load main menu</color>"}));

struct RatingCase {
    int storedRating;
    bool ratedBefore;
    bool wantRateUs;
};
class Rating : public InRace, public ::testing::WithParamInterface<RatingCase> {};

TEST_P(Rating, EveryFourthSuccessAsksUntilThePlayerRated) {
    const RatingCase& c = GetParam();
    Prefs::SetInt("Rating", c.storedRating);
    // The key is written just for the rows that have rated; in the others it stays absent, as for
    // a player who was never asked.
    if (c.ratedBefore) Prefs::SetInt("RatingDoneByUser", 1);
    LoadRace();
    WinByArrival();
    EXPECT_EQ(ui->RateUsPanel->activeSelf(), c.wantRateUs);
    // The two panels exclude each other: when the question comes up, the success screen waits
    // behind it until "Later" is pressed.
    EXPECT_EQ(ui->levelCompleted->activeSelf(), !c.wantRateUs);
    EXPECT_EQ(Prefs::GetInt("Rating"), c.storedRating + 1);
    if (c.wantRateUs) {
        ui->OnLaterClickUINController();
        EXPECT_FALSE(ui->RateUsPanel->activeSelf());
        EXPECT_TRUE(ui->levelCompleted->activeSelf());
    }
}

// The count goes up before it is checked: 0 becomes 1 and does not ask, 3 becomes 4 and 7 becomes
// 8 and do. The last row also reaches 4, but the player has rated already.
INSTANTIATE_TEST_SUITE_P(InRace, Rating,
                         ::testing::Values(RatingCase{0, false, false}, RatingCase{3, false, true},
                                           RatingCase{7, false, true}, RatingCase{3, true, false}));

TEST_F(InRace, DoubleCoinsPaysTheCashOnceMoreAndOnlyOnce) {
    LoadRace();
    ui->AddScore(150);
    WinByArrival();
    ASSERT_EQ(Cash(), 250);
    // The video runs while the success screen has stopped time, so the 7 s that follow have to
    // count in real time for the reward to arrive.
    Watch("DoubleCoins");
    RealSeconds(7.f);
    EXPECT_EQ(Cash(), 500);
    EXPECT_EQ(ui->currentScoreValue, 500);
    EXPECT_EQ(Gold(), 2) << "gold is not doubled";
    EXPECT_FALSE(ui->DoubleRewardPanel->activeSelf());
    // A second completion (another listener's video) pays nothing more.
    sdk::AdMediation::Instance()->rewardedVideoCompleted.Invoke();
    // The event is raised by hand without a new offer being pressed, so a listener that pays on
    // every completion would show up as 750.
    EXPECT_EQ(Cash(), 500);
}

TEST_F(InRace, ASkippedVideoGrantsNothing) {
    LoadRace();
    WinByArrival();
    // Sets the outcome of the next video, so it has to come before Watch starts one.
    AdControl::SetNextVideoFate(VideoFate::Skip);
    Watch("DoubleCoins");
    RealSeconds(7.f);
    EXPECT_EQ(Cash(), 100);
    // The log line shows that the closing was handled, so the unchanged cash is not just a sign
    // that the video was still running.
    EXPECT_TRUE(LogHas("OnRewardClosed() 1"));
}

TEST_F(InRace, SkipLevelOnTheNewestLevelUnlocksTheNextWithoutPaying) {
    // Level played and unlocked count are equal, which makes this the newest level and the offer
    // possible.
    Prefs::SetInt("levelNumber", 3);
    Prefs::SetInt("unlockedLevels", 3);
    LoadRace();
    StartRace();
    // The failure is raised through the flag alone; the controller notices it in the next frame,
    // opens the failed panel and stops time.
    GameConstants::isLevelFailed = true;
    Frames(1);
    EXPECT_TRUE(ui->levelFailed->activeSelf());
    EXPECT_EQ(Time::timeScale, 0.f);
    ui->CheckForSkipLevel();
    ASSERT_TRUE(ui->SkipLevelPanel->activeSelf());
    Watch("SkipLevel");
    RealSeconds(7.f);
    EXPECT_EQ(Prefs::GetInt("unlockedLevels"), 4);
    EXPECT_EQ(Cash(), 0);
    EXPECT_FALSE(ui->SkipLevelPanel->activeSelf());

    // An older level, or no video: no offer.
    ui->SkipLevelPanel->SetActive(false);
    // The unlocked count is above 1 now, so level 1 is an old one. The panel was closed just
    // before, so if it is open afterwards, this call opened it.
    ui->levelNo = 1;
    ui->CheckForSkipLevel();
    EXPECT_FALSE(ui->SkipLevelPanel->activeSelf());
}

// The race manager offers one revive after a crash; the video decides.
struct ReviveCase {
    // The text becomes the test's name through the generator below, so it must do without spaces
    // and punctuation.
    const char* what;
    VideoFate fate;
    bool wantFailed;
};
class Revive : public InRace, public ::testing::WithParamInterface<ReviveCase> {};

TEST_P(Revive, AGrantedOneRacesOnAndARefusedOneFailsWithTheCrash) {
    const ReviveCase& c = GetParam();
    LoadRace();
    StartRace();
    // The first crash does not fail the race: it opens the offer and stops time, and the outcome
    // stays open until the video has ended.
    race->PlayerCarFall();
    ASSERT_TRUE(ui->RevivePanel->activeSelf());
    ASSERT_EQ(Time::timeScale, 0.f);
    AdControl::SetNextVideoFate(c.fate);
    Watch("Revive");
    EXPECT_TRUE(ui->isReviveClicked);
    RealSeconds(7.f);
    EXPECT_FALSE(ui->RevivePanel->activeSelf());
    EXPECT_EQ(GameConstants::isLevelFailed, c.wantFailed);
    // A refused offer must end like a plain crash, with the crash as the reason shown and the
    // clock stopped. A granted one has to undo the stop: time and clock both run again.
    if (c.wantFailed) {
        EXPECT_EQ(Text("Canvas/Fail"), "Player car crashed!");
        EXPECT_TRUE(ui->levelFailed->activeSelf());
        EXPECT_FALSE(clock->StartCounter) << "the crash stops the clock";
    } else {
        EXPECT_EQ(Time::timeScale, 1.f);
        EXPECT_TRUE(clock->StartCounter);
        // One offer per race: the next crash fails at once.
        race->PlayerCarFall();
        EXPECT_TRUE(GameConstants::isLevelFailed);
    }
}

// Just a completed video saves the race. One that was closed early and one that never appeared
// both lead to the failure, so the player is not left on the offer with time stopped.
INSTANTIATE_TEST_SUITE_P(
    InRace, Revive,
    ::testing::Values(ReviveCase{"RewardThenClose", VideoFate::Complete, false},
                      ReviveCase{"ClosedWithoutTheReward", VideoFate::Skip, true},
                      ReviveCase{"TheVideoNeverShows", VideoFate::Fail, true}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(InRace, PauseStopsTheClockAndTimeAndResumeRestartsBoth) {
    LoadRace();
    StartRace();
    ui->OnPauseClick();
    EXPECT_TRUE(GameConstants::isGamePaused);
    // The flag and the clock change within the click itself; the panel and the time scale are
    // checked after one frame, in which the controller acts on the flag.
    EXPECT_FALSE(clock->StartCounter);
    Frames(1);
    EXPECT_TRUE(ui->gamePaused->activeSelf());
    EXPECT_FALSE(ui->gamePlay->activeSelf());
    EXPECT_EQ(Time::timeScale, 0.f);
    float shown = clock->TimeCount;
    Seconds(1.f);
    EXPECT_EQ(clock->TimeCount, shown);

    ui->OnResumeClick();
    EXPECT_FALSE(GameConstants::isGamePaused);
    EXPECT_EQ(Time::timeScale, 1.f);
    EXPECT_TRUE(ui->gamePlay->activeSelf());
    EXPECT_FALSE(ui->gamePaused->activeSelf());
    Seconds(1.f);
    // A full second has run since resuming; the bound of 0.9 leaves room for the frame in which
    // things start again.
    EXPECT_GT(clock->TimeCount, shown + 0.9f);

    // The desktop's back key pauses too, and only a running race.
    Input::SetKey(KeyCode::Escape, true);
    // The key is down for a single frame. That frame sets the paused flag, and the panel follows
    // in the frame after.
    Frames(1);
    Input::SetKey(KeyCode::Escape, false);
    EXPECT_TRUE(GameConstants::isGamePaused);
    Frames(1);
    EXPECT_TRUE(ui->gamePaused->activeSelf());
}

// A gamepad's B or Back (the "Cancel" button) pauses as Escape does. Paused while an instruction
// panel holds the race (time stopped), resuming gives that back instead of running the race
// under the panel.
TEST_F(InRace, TheGamepadsBackPausesAndResumingKeepsAHeldRaceHeld) {
    LoadRace();
    StartRace();
    Time::timeScale = 0.f;  // an instruction panel holds the race
    Input::SetButton("Cancel", true);
    Frames(1);
    Input::SetButton("Cancel", false);
    EXPECT_TRUE(GameConstants::isGamePaused);
    Frames(1);
    EXPECT_TRUE(ui->gamePaused->activeSelf());
    ui->OnResumeClick();
    EXPECT_FALSE(ui->gamePaused->activeSelf());
    // Resuming sets the race clock going again but puts back the time scale found at the pause,
    // here 0. Setting it to 1 regardless would let the race run under the panel.
    EXPECT_TRUE(clock->StartCounter);
    EXPECT_EQ(Time::timeScale, 0.f);
}

TEST_F(InRace, ARestartAfterAWinReplaysTheLevelJustWon) {
    levelCount = 10;
    // Level 10 is the last of region 0, so the win moves both the region and the level, and the
    // restart has to bring back both. Restoring the level alone would open level 10 of the wrong
    // region.
    GameConstants::levelToReport = 10;
    Prefs::SetInt("levelNumber", 10);
    Prefs::SetInt("unlockedLevels", 10);
    LoadRace();
    WinByArrival();
    ASSERT_EQ(GameConstants::ActiveRegion, 1) << "the win moved on to region 2";
    ui->OnRestartClick();
    EXPECT_EQ(GameConstants::ActiveRegion, 0);
    EXPECT_EQ(GameConstants::levelToReport, 10);
    EXPECT_EQ(Prefs::GetInt("levelNumber"), 10);
    EXPECT_EQ(Time::timeScale, 1.f);
}

TEST_F(InRace, StoredProgressOutsideTheTableIsClampedWithOneLine) {
    // Both values lie outside the table's 50 levels: 999 comes down to 50 and -4 goes up to 0.
    // Region 7 comes down to 4, the last index.
    Prefs::SetInt("levelNumber", 999);
    Prefs::SetInt("unlockedLevels", -4);
    LoadRace();
    GameConstants::ActiveRegion = 7;
    ui->Start();  // read again, now with the table in place
    EXPECT_EQ(ui->levelNo, 50);
    EXPECT_EQ(ui->unLockedLevels, 0);
    EXPECT_EQ(GameConstants::ActiveRegion, 4);
    // The log was last cleared in SetUp, so this covers the reads during the load and the second
    // Start together: one line in all for each bad value.
    EXPECT_EQ(LogCount("stored \"levelNumber\" = 999"), 1);
    EXPECT_EQ(LogCount("stored \"unlockedLevels\" = -4"), 1);
    EXPECT_EQ(LogCount("ActiveRegion 7 is not in the region table; using 4"), 1);
}

// ---- the success pop-up ------------------------------------------------------------------------

class Popup : public InRace {
  protected:
    // Builds the pop-up by hand over a started race. The race's time, score and stars are set
    // first, and the object stays inactive until its stars, button and labels are attached, so
    // that its count does not begin with fields still empty. Activating it comes last and sets the
    // count going.
    void OpenPopup(int score, int stars, float raceTime) {
        LoadRace();
        StartRace();
        clock->TimeCount = raceTime;
        ui->currentScoreValue = score;
        ui->EarnedStars = stars;
        Time::timeScale = 0.f;  // as on the success screen
        GameObject* go = GameObject::Create("Popup");
        go->SetActive(false);
        popup = go->AddComponent<CompletePopup>();
        for (int i = 0; i < 3; ++i) {
            GameObject* star = GameObject::Create("Star" + std::to_string(i));
            star->SetActive(false);
            popup->stars[static_cast<size_t>(i)] = star;
        }
        GameObject* next = GameObject::Create("Next");
        next->SetActive(false);
        popup->NextBtn = next;
        popup->Coins = GameObject::Create("Coins")->AddComponent<engine::Text>();
        popup->Time = GameObject::Create("Time")->AddComponent<engine::Text>();
        go->SetActive(true);
    }
    bool Lit(int i) const { return popup->stars[static_cast<size_t>(i)]->activeSelf(); }
    CompletePopup* popup = nullptr;
};

TEST_F(Popup, CountsUpInRealTimeWhileTheGameIsStopped) {
    // Overrides the fixture's setting, under which a video is ready and the doubling offer would
    // open.
    AdControl::SetRewardedAvailability(Availability::Unavailable);
    OpenPopup(95, 3, 65.5f);
    // The race clock's read-out throughout, from nothing to the time raced.
    EXPECT_EQ(popup->Time->text, "00:00:00");
    EXPECT_EQ(popup->Coins->text, "0");
    Seconds(2.f);
    EXPECT_TRUE(Lit(0));
    EXPECT_FALSE(popup->NextBtn->activeSelf());
    Seconds(2.f);
    // The step is a whole number: 95 / 20 gives 4, and twenty steps of 4 reach just 80. The label
    // is then set to the score itself, since stopping at the last step would leave it 15 short.
    EXPECT_EQ(popup->coins, 80) << "twenty steps of 95 / 20";
    EXPECT_EQ(popup->Coins->text, "95") << "then the exact score";
    // 65.5 s reads as one minute, 5 seconds and 50 hundredths.
    EXPECT_EQ(popup->Time->text, "01:05:50");
    EXPECT_TRUE(popup->NextBtn->activeSelf()) << "no video, the next button all the same";
    EXPECT_FALSE(ui->DoubleRewardPanel->activeSelf());
}

class PopupStars : public Popup, public ::testing::WithParamInterface<int> {};

TEST_P(PopupStars, LightByTheRaceResult) {
    int stars = GetParam();
    OpenPopup(300, stars, 30.f);
    Seconds(5.f);
    // The first star lights in all three cases, as a won race brings at least one; the other two
    // depend on the parameter.
    EXPECT_TRUE(Lit(0));
    EXPECT_EQ(Lit(1), stars > 1);
    EXPECT_EQ(Lit(2), stars > 2);
}

INSTANTIATE_TEST_SUITE_P(InRace, PopupStars, ::testing::Values(1, 2, 3));

TEST_F(Popup, AGrantedDoubleCountsTheCoinsAgainFromWhereTheyStopped) {
    OpenPopup(95, 2, 20.f);
    Seconds(5.f);
    EXPECT_TRUE(ui->DoubleRewardPanel->activeSelf()) << "a video is ready: the offer";
    EXPECT_TRUE(ui->levelCompletePanelOpened);
    // Calls the reward handler directly, with the offer's name set as if the button had been
    // pressed, so no video has to play. The score doubles from 95 to 190 and the next button goes
    // away until the second count is done.
    ui->rewardType = "DoubleCoins";
    ui->OnCompleteRewardedVideo();
    EXPECT_EQ(ui->currentScoreValue, 190);
    EXPECT_FALSE(popup->NextBtn->activeSelf());
    Seconds(3.f);
    // The count goes on from 80 and adds the same twenty steps of 4, which makes 160; the label
    // then jumps to the exact 190.
    EXPECT_EQ(popup->coins, 160);
    EXPECT_EQ(popup->Coins->text, "190");
    EXPECT_TRUE(popup->NextBtn->activeSelf());
}

}  // namespace

// ---- the result scene of a chase ----------------------------------------------------------------

namespace {

// Runs the result screen in a world of its own, without the race fixture. What the screen shows
// comes from the stored "levelState" and the static RaceResult. The latter is reset before and
// after each test, so a win paid elsewhere cannot show up here, nor one from here elsewhere.
class GameOver : public ::testing::Test {
  protected:
    void SetUp() override {
        Prefs::Reset();
        Debug::Clear();
        Debug::SetEcho(false);
        RaceResult::Began(0, 0, 0);
        scene = world.CreateScene("GameOver", 4);
        world.SetActiveScene(scene);
    }
    void TearDown() override { RaceResult::Began(0, 0, 0); }
    // Stores the outcome, or leaves the key alone when given null, then builds the screen and runs
    // one frame in which it reads everything. Preferences, constants and RaceResult must therefore
    // be ready before the call.
    GameOverScreen* Open(const char* stored) {
        if (stored) Prefs::SetString("levelState", stored);
        GameObject* go = GameObject::Create("Canvas");
        auto* screen = go->AddComponent<GameOverScreen>();
        // Loops over the addresses of the screen's fields, so each assignment fills the field
        // itself and not a copy.
        for (auto* panel : {&screen->completePanel, &screen->failPanel, &screen->chaseFailPanel}) {
            GameObject* p = GameObject::Create("Panel");
            p->SetActive(false);
            *panel = p;
        }
        for (int i = 0; i < 3; ++i) {
            GameObject* star = GameObject::Create("Star");
            star->SetActive(false);
            screen->stars.push_back(star);
        }
        for (auto* label : {&screen->raceTime, &screen->cashEarned, &screen->goldEarned})
            *label = GameObject::Create("Label")->AddComponent<engine::Text>();
        world.Frame(1.f / 60.f);
        return screen;
    }
    int LitStars(GameOverScreen* s) const {
        int n = 0;
        for (const auto& star : s->stars) n += star->activeSelf();
        return n;
    }
    World world;
    Scene* scene = nullptr;
};

TEST_F(GameOver, ShowsThePanelOfTheStoredOutcome) {
    struct Case {
        const char* stored;
        int panel;  // 0 complete, 1 fail, 2 fail_chase
        bool warned;
    };
    // An unknown value and an absent one both fall back to the fail panel and log one line; the
    // three known values log nothing.
    const Case cases[] = {{"complete", 0, false},
                          {"fail", 1, false},
                          {"fail_chase", 2, false},
                          {"garbage", 1, true},
                          {nullptr, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(absent)");
        // All cases share one world and one log, so the log is emptied before each case, and the
        // key is deleted after it so that nothing is left over for the absent case.
        Debug::Clear();
        GameOverScreen* s = Open(c.stored);
        EXPECT_EQ(s->completePanel->activeSelf(), c.panel == 0);
        EXPECT_EQ(s->failPanel->activeSelf(), c.panel == 1);
        EXPECT_EQ(s->chaseFailPanel->activeSelf(), c.panel == 2);
        EXPECT_EQ(LogCount("GameOverScreen: stored \"levelState\""), c.warned ? 1 : 0);
        Prefs::DeleteKey("levelState");
    }
}

// A won chase (level 3 of region 1, its win moving the game on to level 4) shows what it paid,
// and riding it again goes back to level 3.
TEST_F(GameOver, AWonChaseShowsWhatItPaidAndRideAgainReplaysIt) {
    // Records the level being played, then what its win paid: 65.5 s, 2 stars, 800 cash and 8
    // gold. The constants set below already point at the next level, as they do after a win.
    RaceResult::Began(0, 3, 3);
    RaceResult::Paid(65.5f, 2, 800, 8);
    GameConstants::ActiveRegion = 0;
    GameConstants::levelToReport = 4;
    Prefs::SetInt("levelNumber", 5);
    // Taken as a starting count, since the analytics log may hold entries from earlier tests; the
    // check below asks for exactly one more.
    size_t shown = sdk::AnalyticsLog::Count("design", "GameOver:complete:Level_3");
    GameOverScreen* s = Open("complete");
    EXPECT_EQ(s->raceTime->text, "01:05:50") << "as the race clock showed it";
    EXPECT_EQ(s->cashEarned->text, "+800");
    EXPECT_EQ(s->goldEarned->text, "+8");
    EXPECT_EQ(LitStars(s), 2);
    EXPECT_TRUE(s->stars[1]->activeSelf());
    EXPECT_EQ(sdk::AnalyticsLog::Count("design", "GameOver:complete:Level_3"), shown + 1)
        << "the level played";
    // Retry goes back to the recorded level and not to the constants, so it undoes the move to
    // level 4 and sets the stored number from 5 back to 3.
    s->OnRetryClick();
    EXPECT_EQ(GameConstants::levelToReport, 3);
    EXPECT_EQ(Prefs::GetInt("levelNumber"), 3);
}

// Without a win paid in this run (the scene opened on its own, or a lost ride) nothing is shown
// as earned, and a lost chase's retry stays on the level it was.
TEST_F(GameOver, ShowsNoEarningsWithoutAPaidWin) {
    GameConstants::levelToReport = 8;
    GameOverScreen* lost = Open("fail_chase");
    EXPECT_EQ(LitStars(lost), 0);
    EXPECT_EQ(lost->cashEarned->text, "") << "the won panel's figures are left alone";
    // The outcome says "complete" but no payment is recorded, so the won panel shows dashes in
    // place of figures that would look like earnings.
    GameOverScreen* unpaid = Open("complete");
    EXPECT_EQ(LitStars(unpaid), 0);
    EXPECT_EQ(unpaid->raceTime->text, "--");
    EXPECT_EQ(unpaid->cashEarned->text, "--");
    unpaid->OnRetryClick();
    EXPECT_EQ(GameConstants::levelToReport, 8) << "nothing to go back to";
}

}  // namespace
