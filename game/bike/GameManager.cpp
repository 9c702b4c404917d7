/*
 * Keeps a static handle to the manager that woke last and turns two reports into state: a fall
 * sets the global level-failed flag, a destroyed car raises a counter.
 */
#include "game/bike/GameManager.h"

#include "engine/platform/Debug.h"
#include "game/state/GameConstants.h"

using namespace engine;

void GameManager::Awake() {
    instance = this;
}

void GameManager::OnDestroy() {
    // A manager that has already been replaced leaves its successor's handle alone.
    if (instance == this) instance = nullptr;
}

void GameManager::PlayerCarFall() {
    Debug::Log("Player car crashed!");
    GameConstants::isLevelFailed = true;
}

void GameManager::OnDistroyCar() {
    ++_carsDistroyed;
}

DIRTBIKE_REGISTER(GameManager) {
    t.Base<Behaviour>();
    t.Static("instance", &GameManager::instance);
    t.Field("_carsDistroyed", &GameManager::_carsDistroyed);
    t.Op("PlayerCarFall", &GameManager::PlayerCarFall);
    t.Op("OnDistroyCar", &GameManager::OnDistroyCar);
}
