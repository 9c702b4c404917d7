/*
 * Publishes the in-race controller as the shared instance while it lives, and registers its score,
 * stars and panels by name.
 */
#include "game/bike/UINController.h"

void UINController::Awake() {
    instance = this;
}

void UINController::OnDestroy() {
    // Leaves the slot alone if another controller has taken it since.
    if (instance == this) instance = nullptr;
}

DIRTBIKE_REGISTER(UINController) {
    t.Base<Behaviour>();
    t.Static("instance", &UINController::instance);
    t.Field("currentScoreValue", &UINController::currentScoreValue);
    t.Field("EarnedStars", &UINController::EarnedStars);
    t.Field("controlsCanvas", &UINController::controlsCanvas);
    t.Field("gamePlay", &UINController::gamePlay);
    t.Field("RevivePanel", &UINController::RevivePanel);
    t.Op("AddScore", &UINController::AddScore);
}
