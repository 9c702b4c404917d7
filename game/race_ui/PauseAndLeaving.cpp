/*
 * Stops a running race for a pause, gives it back, and takes the player out to another scene. A
 * pause comes in two steps: Pause silences the race, stops its clock and raises isGamePaused, then
 * ShowPaused freezes time and puts up the panel. Resume undoes both. Restart and Menu share
 * LeaveScreens, while Next does its own clearing because it also reports the player's equipment.
 */
#include "game/race_ui/PauseAndLeaving.h"

#include "engine/scene/SceneManager.h"
#include "game/race_ui/InRaceShared.h"
#include "game/race_ui/RaceResult.h"
#include "game/race_ui/UINController.h"

using namespace engine;
using namespace in_race;

// ---- pause and resume ---------------------------------------------------------------------------

void PauseAndLeaving::Pause(UINController& ui) {
    BikeSounds(false);
    Event("GamePlay:GamePaused:Level_" + std::to_string(Prefs::GetInt(PrefKeys::levelNumber)));
    ui.gameObject()->BroadcastMessage("PauseCarSounds");
    RaceClock(false);
    ButtonClick();
    Show(ui.controlsCanvas, false);
    if (AdsManager* ads = Ads()) ads->ShowInterstitial(sdk::AdPlacement::OnPause);
    GameConstants::isGamePaused = true;
    if (AdsManager* ads = Ads()) {
        ads->HideDefaultBanner();
        ads->ShowPauseBanner();
    }
}

// Call it once for a pause. A second call before Resume would save the 0 set here as the scale to
// return to, and Resume would leave the game frozen.
void PauseAndLeaving::ShowPaused(UINController& ui) {
    ui.isMessageShown = true;
    // A tutorial or the revive offer may hold the race already: resuming gives that back.
    timeScaleBeforePause_ = Time::timeScale;
    Time::timeScale = 0.f;
    Show(ui.gamePlay, false);
    Show(ui.gamePaused, true);
}

void PauseAndLeaving::Resume(UINController& ui) {
    BikeSounds(true);
    Event("Pause:ResumeClk:Level_" + Level());
    ui.gameObject()->BroadcastMessage("ResumeCarSounds");
    ResumeAllSounds();
    ButtonClick();
    ui.isMessageShown = false;
    // If the pause found a tutorial holding time at 0, this puts back 0 and not 1.
    Time::timeScale = timeScaleBeforePause_;
    ClearRaceFlags();
    Show(ui.gamePaused, false);
    Show(ui.gamePlay, true);
    Show(ui.controlsCanvas, true);
    RaceClock(true);
    if (AdsManager* ads = Ads()) {
        ads->HidePauseBanner();
        ads->ShowTopBanner();
    }
}

// ---- leaving ------------------------------------------------------------------------------------

void PauseAndLeaving::LeaveScreens(UINController& ui) {
    ResumeAllSounds();
    ButtonClick();
    ClearRaceFlags();
    ui.isMessageShown = false;
    // The time scale is global and outlives the scene, so a pause's 0 would freeze the next one.
    // The scale saved by ShowPaused is ignored here.
    Time::timeScale = 1.f;
    Show(ui.gamePaused, false);
    Show(ui.levelFailed, false);
    Show(ui.levelCompleted, false);
}

void PauseAndLeaving::Restart(UINController& ui) {
    LeaveScreens(ui);
    Show(ui.gamePlay, true);
    // Set by RecordWin, which has already advanced the level globals. After a loss they still name
    // the level played, so nothing needs putting back.
    if (ui.isLevelWasComplete) {
        ui.isMessageShown = true;
        GameConstants::islevelCompleted = false;
        // The success flow moved on to the next level; a restart replays the one just won.
        RaceResult::BackToPlayedLevel();
        Debug::Log("levelNumber in UIN controller : " +
                   std::to_string(Prefs::GetInt(PrefKeys::levelNumber)));
    }
    TopBannerBack();
    // Reloads the scene that is running. If the win had crossed into a new region,
    // BackToPlayedLevel has set ActiveRegion back by now, so it agrees with this scene again.
    if (Scene* scene = SceneManager::GetActiveScene()) SceneManager::LoadScene(scene->buildIndex());
}

void PauseAndLeaving::Menu(UINController& ui) {
    LeaveScreens(ui);
    MainMenuMusic();
    TopBannerBack();
    SceneManager::LoadScene("MainMenu");
}

void PauseAndLeaving::Next(UINController& ui) {
    ResumeAllSounds();
    MainMenuMusic();
    ButtonClick();
    Time::timeScale = 1.f;
    ClearRaceFlags();
    ui.isMessageShown = false;
    ui.levelNo = GameConstants::levelToReport;
    TopBannerBack();
    // ActiveRegion counts from 0 and scene names from 1. RecordWin has already moved on, so a win
    // on region 0's last level arrives here with 1 and loads "Gameplay_Region_2".
    std::string region = std::to_string(GameConstants::ActiveRegion + 1);
    Event("Success:Next:Clk:Bike:Used:" + std::to_string(Prefs::GetInt(PrefKeys::Selectedcar)));
    Event("Success:Next:Clk:Smoke:Used:" + std::to_string(GameConstants::currentSmokeId));
    Event("Success:Next:Clk:Gun:Used:" + std::to_string(GameConstants::currentGun));
    Event("Success:Next:Clk:Jet:Used:" + std::to_string(GameConstants::currentJetId));
    Event("Success:Next:Region:" + region + ":Lvl:Start_" + Level());
    Event("UI:GamePlay:Started_Next");
    SceneManager::LoadScene("Gameplay_Region_" + region);
}

void PauseAndLeaving::NextVideoCompleted(UINController& ui) {
    // Raises the unlocked count but never lowers it: with 4 unlocked and levelNo 4 it stores 5,
    // with 9 unlocked it writes nothing.
    if (ui.unLockedLevels < ui.levelNo + 1) Prefs::SetInt(PrefKeys::unlockedLevels, ui.levelNo + 1);
    ui.levelNo = Prefs::GetInt(PrefKeys::levelNumber);
    SceneManager::LoadScene("Garage");
}
