/*
 * Turns a decided race into panels, stored rewards and progress. SuccessFlow and ChaseSuccess both
 * end in RecordWin, which pays the win and then lets MoveToNextLevel advance the global region and
 * level. FailureFlow pays nothing and leaves progress alone. The rate-us answers merely swap
 * panels, since the win behind the prompt was recorded when it opened. Whatever has to name the
 * level just won must therefore run before RecordWin.
 */
#include "game/race_ui/RacePayout.h"

#include "engine/platform/Application.h"
#include "engine/scene/SceneManager.h"
#include "game/race/GameManager.h"
#include "game/race_ui/InRaceShared.h"
#include "game/race_ui/RaceResult.h"
#include "game/race_ui/UINController.h"

using namespace engine;
using namespace in_race;

bool RacePayout::ChaseWon() {
    GameManager* race = GameManager::instance.get();
    return race && race->chaseWon();
}

// Null both when the table is not set and when it has no such region. A region found here also
// proves that the table exists.
const episodeData* RacePayout::Region(const UINController& ui, int r) {
    return ui.RegionLevelsData ? ui.RegionLevelsData->Find(r) : nullptr;
}

// The race manager's win: the success pop-up (or, every fourth success, the rate-us prompt
// before it) over a stopped game.
void RacePayout::SuccessFlow(UINController& ui) {
    Show(ui.controlsCanvas, false);
    // A negative stored count restarts at 1. A stored 3 becomes 4 and brings the prompt, unless
    // RatingDoneByUser exists; 5, 6 and 7 go straight to the pop-up.
    ui.forRateUs = std::max(0, Prefs::GetInt(PrefKeys::Rating)) + 1;
    Prefs::SetInt(PrefKeys::Rating, ui.forRateUs);
    if (ui.forRateUs % 4 != 0 || Prefs::HasKey(PrefKeys::RatingDoneByUser)) {
        if (AdsManager* ads = Ads()) ads->ShowInterstitial(sdk::AdPlacement::OnSuccess);
        BikeSounds(false);
        Show(ui.levelCompleted, true);
        // Logged ahead of RecordWin, because Level() reads levelToReport, which RecordWin moves
        // on.
        Event("GamePlay:LevelSuccess:Level_" + Level());
    } else {
        Show(ui.RateUsPanel, true);
        Event("GamePlay:RateUs:Opened:Level_" + Level());
    }
    // Runs for both branches, so the reward does not depend on how, or whether, the player answers
    // the prompt.
    RecordWin(ui);
    Time::timeScale = 0.f;
}

// A chase won at its gate ends on its own result scene ("GameOver") after the gate's end-camera
// sequence, which the player watches in moving time: the win is paid and recorded now, with no
// pop-up, rate-us prompt or interstitial over the finish.
void RacePayout::ChaseSuccess(UINController& ui) {
    Show(ui.controlsCanvas, false);
    Event("GamePlay:LevelSuccess:Level_" + Level());
    RecordWin(ui);
}

// What every won race pays and stores, once: the stars when better, the score as cash and a
// hundredth of it as gold, and the progress on to the next level.
void RacePayout::RecordWin(UINController& ui) {
    ui.isLevelWasComplete = true;
    ui.isMessageShown = true;

    // The key is built from the current region and level, so it has to be made before
    // MoveToNextLevel changes them.
    std::string starsKey =
        PrefKeys::Stars(GameConstants::ActiveRegion, GameConstants::levelToReport);
    int storedStars = Clamped(starsKey, Prefs::GetInt(starsKey), 0, 3);
    int stars = std::clamp(ui.EarnedStars, 0, 3);
    if (storedStars < stars) Prefs::SetInt(starsKey, stars);

    SetText(ui.DoubleCoinsText, "you earned " + std::to_string(ui.currentScoreValue) +
                                    " coins. watch video ad to double it.");
    SetText(ui.CompleteScore, std::to_string(ui.currentScoreValue));
    // Whole-number division drops the rest: a score of 1250 gives 12 gold, and one below 100 gives
    // none.
    ui.currentGoldValue = ui.currentScoreValue / 100;
    SetText(ui.GoldScore, std::to_string(ui.currentGoldValue));
    AddToBalance(PrefKeys::PlayerTotalGold, ui.currentGoldValue);
    AddToBalance(PrefKeys::PlayerTotalCash, ui.currentScoreValue);
    Prefs::SetInt(PrefKeys::levelNumber, ui.levelNo + 1);
    TimerScript* clock = TimerScript::Instance.get();
    // Hands on this race's own stars, even when the stored best is higher. Without a race clock
    // the time is 0.
    RaceResult::Paid(clock ? clock->TimeCount : 0.f, stars, ui.currentScoreValue,
                     ui.currentGoldValue);

    MoveToNextLevel(ui);
    if (ui.unLockedLevels < GameConstants::levelToReport)
        Prefs::SetInt(PrefKeys::unlockedLevels, GameConstants::levelToReport);
    // Flushed after the move, so that reward and progress reach the store together.
    Prefs::Save();

    if (AdsManager* ads = Ads()) {
        ads->HideDefaultBanner();
        ads->ShowCompleteBanner();
        ads->LevelSuccessEvent(ui.levelNo);
    }
}

// Works on the global region and level and has three ways out: the first level of the next region,
// the end of the game, or the next level of the same region. With no region record it changes
// nothing, and RecordWin carries on.
void RacePayout::MoveToNextLevel(UINController& ui) {
    int r = GameConstants::ActiveRegion;
    int l = GameConstants::levelToReport;
    const episodeData* region = Region(ui, r);
    if (!region) {
        Debug::LogError("UINController: the region table (RegionLevelsData) has no region " +
                        std::to_string(r) + "; the next level is not chosen");
        return;
    }
    // levelToReport counts from 1 and maxLevelIndex from 0. With a maxLevelIndex of 9, level 10 is
    // the last (10 > 9), while level 9 still has one after it.
    bool lastOfRegion = l > region->maxLevelIndex;
    int lastRegion = ui.RegionLevelsData->RegionCount() - 1;
    if (lastOfRegion && r < lastRegion) {
        if (r == 0)
            Debug::Log("<color=green>" + std::to_string(l) + ">" +
                       std::to_string(region->maxLevelIndex + 1) + "</color>");
        // The region index counts from 0, so the next region's number as a player counts is r + 2:
        // leaving region 0 logs region 2.
        Debug::Log("<color=green>next region " + std::to_string(r + 2) + " level 1</color>");
        GameConstants::ActiveRegion += 1;
        GameConstants::levelToReport = 1;
    } else if (lastOfRegion) {
        Debug::Log("<color=green>game ended, load main menu</color>");
        // The last level of the last region leaves ActiveRegion and levelToReport as they are,
        // since there is nothing to advance to.
        SceneManager::LoadScene(1);
    } else {
        Debug::Log("<color=green>" + std::to_string(r) + "    " + std::to_string(l + 1) +
                   "</color>");
        Debug::Log("<color=green>only level incremented 1</color>");
        GameConstants::levelToReport += 1;
        int lastLevel = ui.RegionLevelsData ? ui.RegionLevelsData->TotalLevels() : 0;
        if (Prefs::GetInt(PrefKeys::levelNumber) < lastLevel &&
            Prefs::GetInt(PrefKeys::unlockedLevels) < lastLevel) {
            Prefs::SetInt(PrefKeys::levelNumber, Prefs::GetInt(PrefKeys::levelNumber) + 1);
            Prefs::SetInt(PrefKeys::unlockedLevels, Prefs::GetInt(PrefKeys::unlockedLevels) + 1);
        }
    }
}

// Stops time and shows the failure panel. The level globals stay put, so a restart plays the same
// level.
void RacePayout::FailureFlow(UINController& ui) {
    Debug::Log("Calling level failed");
    Show(ui.controlsCanvas, false);
    ui.isMessageShown = true;
    Time::timeScale = 0.f;
    Event("GamePlay:LevelFailed:Level_" + Level());
    BikeSounds(false);
    Show(ui.levelFailed, true);
    if (AdsManager* ads = Ads()) {
        ads->HideDefaultBanner();
        ads->ShowFailBanner();
        ads->LevelFailEvent(ui.levelNo);
        ads->failStatus(ui.levelNo, GameConstants::currentVehicle, GameConstants::currentJetId,
                        GameConstants::currentGun);
    }
}

// ---- rate-us ------------------------------------------------------------------------------------

void RacePayout::ShowSuccessPanel(UINController& ui, const char* how) {
    Show(ui.RateUsPanel, false);
    BikeSounds(false);
    Show(ui.levelCompleted, true);
    Event("Success:Level_" + Level() + ":RateUs:" + how);
    Event("GamePlay:LevelSuccess:Level_" + Level());
}

void RacePayout::Later(UINController& ui) {
    ShowSuccessPanel(ui, "LaterClk");
}

void RacePayout::RateUs(UINController& ui) {
    Prefs::SetInt(PrefKeys::RatingDoneByUser, 1);
    Prefs::SetInt(PrefKeys::isRateUsDone, 1);
    // Flushed before the link opens, as that can send the player out of the game. The stored
    // RatingDoneByUser keeps SuccessFlow from prompting again.
    Prefs::Save();
    ui.OnLaterClickUINController();
    Application::OpenURL(ui.rateUsLink);
    ShowSuccessPanel(ui, "RateUsClk");
}
