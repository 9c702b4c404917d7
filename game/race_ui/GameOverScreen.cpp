/*
 * Turns the stored outcome of the ride into a result screen and leads on to the next scene. Start
 * settles `state` first, since the panels, the sound and the logged events all follow from it. A
 * win also fills in its figures from RaceResult, which must still hold the ride just finished. The
 * three buttons differ in the scene and event name they hand to Leave, and the retry also works
 * out which region to load.
 */
#include "game/race_ui/GameOverScreen.h"

#include "engine/core/Reflection.h"
#include "engine/platform/Debug.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Prefs.h"
#include "game/audio/SoundManager.h"
#include "game/race/TimerScript.h"
#include "game/race_ui/RaceResult.h"
#include "game/services/DesignEventWrapper.h"
#include "game/state/GameConstants.h"

using namespace engine;

void GameOverScreen::Start() {
    Time::timeScale = 1.f;
    state = Prefs::GetString(PrefKeys::levelState);
    bool known = state == PrefKeys::LevelStateComplete || state == PrefKeys::LevelStateFail ||
                 state == PrefKeys::LevelStateFailChase;
    // Without this fallback an unknown value would match none of the three panels and the screen
    // would come up with no result. Only the member is replaced; the stored preference stays as it
    // was.
    if (!known) {
        Debug::LogWarning("GameOverScreen: stored \"levelState\" is \"" + state +
                          "\", not an outcome; showing the ride as lost");
        state = std::string(PrefKeys::LevelStateFail);
    }
    if (completePanel) completePanel->SetActive(state == PrefKeys::LevelStateComplete);
    if (failPanel) failPanel->SetActive(state == PrefKeys::LevelStateFail);
    if (chaseFailPanel) chaseFailPanel->SetActive(state == PrefKeys::LevelStateFailChase);
    if (state == PrefKeys::LevelStateComplete) ShowWin();
    if (SoundManager* s = SoundManager::instance.get())
        if (s->SFX_spounds)
            s->PlaySoundSFX(state == PrefKeys::LevelStateComplete
                                ? s->SFX_spounds->LevelCompleteSound
                                : s->SFX_spounds->LevelFailSound);
    DesignEventWrapper::LogDesignEvent("GameOver:" + state + ":Level_" + PlayedLevel());
}

// A paid win has already moved levelToReport on to the next level.
std::string GameOverScreen::PlayedLevel() const {
    return std::to_string(RaceResult::paid ? RaceResult::level : GameConstants::levelToReport);
}

void GameOverScreen::ShowWin() {
    bool paid = RaceResult::paid;
    // Stars fill from the first: a paid win with 2 lights indexes 0 and 1 and switches 2 off. When
    // the win was not paid, all are off and the figures below read "--".
    for (size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) stars[i]->SetActive(paid && static_cast<int>(i) < RaceResult::stars);
    auto show = [paid](const Handle<Text>& label, const std::string& figure) {
        if (label) label->text = paid ? figure : "--";
    };
    show(raceTime, TimerScript::Format(RaceResult::time));
    show(cashEarned, "+" + std::to_string(RaceResult::cash));
    show(goldEarned, "+" + std::to_string(RaceResult::gold));
}

void GameOverScreen::Leave(const std::string& scene, const char* what) {
    if (SoundManager* s = SoundManager::instance.get()) s->ButtonClick();
    // These flags are static and outlive the scene, so they are cleared before the next one loads;
    // otherwise it would begin with this ride's outcome or pause still set.
    GameConstants::islevelCompleted = false;
    GameConstants::isLevelFailed = false;
    GameConstants::isGamePaused = false;
    DesignEventWrapper::LogDesignEvent("GameOver:" + state + ":" + what + ":Level_" +
                                       PlayedLevel());
    SceneManager::LoadScene(scene);
}

void GameOverScreen::OnRetryClick() {
    // A win has moved the game on to the next level; the ride again is the chase just won.
    if (state == PrefKeys::LevelStateComplete && RaceResult::paid) RaceResult::BackToPlayedLevel();
    // Regions count from 0 but their scenes from 1: region 2 loads "Gameplay_Region_3". A negative
    // region is taken as 0 and loads "Gameplay_Region_1". It is read after the step back to the
    // played level, so that any change made there counts.
    int region = GameConstants::ActiveRegion < 0 ? 0 : GameConstants::ActiveRegion;
    Leave("Gameplay_Region_" + std::to_string(region + 1), "RetryClk");
}

void GameOverScreen::OnGarageClick() {
    Leave("Garage", "GarageClk");
}

void GameOverScreen::OnMenuClick() {
    Leave("MainMenu", "HomeClk");
}

REGISTER_TYPE(GameOverScreen) {
    t.Base<Behaviour>();
    t.Field("completePanel", &GameOverScreen::completePanel);
    t.Field("failPanel", &GameOverScreen::failPanel);
    t.Field("chaseFailPanel", &GameOverScreen::chaseFailPanel);
    t.Field("stars", &GameOverScreen::stars);
    t.Field("raceTime", &GameOverScreen::raceTime);
    t.Field("cashEarned", &GameOverScreen::cashEarned);
    t.Field("goldEarned", &GameOverScreen::goldEarned);
    t.Field("state", &GameOverScreen::state);
    t.Op("OnRetryClick", &GameOverScreen::OnRetryClick);
    t.Op("OnGarageClick", &GameOverScreen::OnGarageClick);
    t.Op("OnMenuClick", &GameOverScreen::OnMenuClick);
}
