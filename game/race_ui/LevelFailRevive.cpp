/*
 * Silences the engine under its own panel, fails the race unless RaceOutcome reports something
 * pending, then hides the panel.
 */
#include "game/race_ui/LevelFailRevive.h"

#include "engine/core/Reflection.h"
#include "engine/platform/Debug.h"
#include "game/race_ui/RaceOutcome.h"

using namespace engine;

void LevelFailRevive::failCall() {
    Debug::Log("failure true 4");
    // A hidden panel means the offer is over, so a late call changes nothing.
    if (!gameObject()->activeInHierarchy()) return;
    gameObject()->BroadcastMessage("KillEngine");
    gameObject()->BroadcastMessage("PauseCarSounds");
    if (!RaceOutcome::ReviveOrRewardPending()) RaceOutcome::FailWithCrash();
    gameObject()->SetActive(false);
}

REGISTER_TYPE(LevelFailRevive) {
    t.Base<Behaviour>();
    t.Op("failCall", &LevelFailRevive::failCall);
}
