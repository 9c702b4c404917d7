/*
 * The first tracker to wake claims the static slot and outlives its scene; a later one marks
 * itself and is destroyed.
 */
#include "game/flow/GameQuitTracker.h"

#include "engine/core/Reflection.h"
#include "game/services/DesignEventWrapper.h"

void GameQuitTracker::Awake() {
    if (gameQuitTracker && gameQuitTracker.get() != this) {
        // Keeps this one silent should the application quit before its destruction takes effect.
        duplicate_ = true;
        engine::Destroy(gameObject());
        return;
    }
    gameQuitTracker = this;
    engine::DontDestroyOnLoad(gameObject());
}

void GameQuitTracker::OnApplicationQuit() {
    if (duplicate_) return;
    DesignEventWrapper::LogDesignEvent("Game:Quit");
}

REGISTER_TYPE(GameQuitTracker) {
    t.Base<engine::Behaviour>();
    t.Static("gameQuitTracker", &GameQuitTracker::gameQuitTracker);
}
