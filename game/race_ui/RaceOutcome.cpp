/*
 * Both functions skip singletons that are absent. FailWithCrash shows no screen itself:
 * UINController::Update reacts to the flag.
 */
#include "game/race_ui/RaceOutcome.h"

#include "game/audio/SoundManager.h"
#include "game/race/GameManager.h"
#include "game/race/TimerScript.h"
#include "game/race_ui/UINController.h"
#include "game/state/GameConstants.h"

namespace RaceOutcome {

bool ReviveOrRewardPending() {
    UINController* ui = UINController::instance.get();
    return ui && (ui->isReviveClicked || ui->levelCompletePanelOpened);
}

void FailWithCrash() {
    if (GameManager* race = GameManager::instance.get()) {
        race->gameObject()->BroadcastMessage("KillEngine");
        race->gameObject()->BroadcastMessage("PauseCarSounds");
        if (race->FailText) race->FailText->text = "Player car crashed!";
    }
    if (SoundManager* sounds = SoundManager::instance.get()) sounds->PauseAllSound();
    // A stopped clock also keeps Escape from pausing, since UINController asks for a running one.
    if (TimerScript* timer = TimerScript::Instance.get()) timer->StartCounter = false;
    // Raised even when no race manager exists.
    GameConstants::isLevelFailed = true;
}

}  // namespace RaceOutcome
