#include "game/bike/UINController.h"

void UINController::Awake() {
    instance = this;
}

void UINController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

DIRTBIKE_REGISTER(UINController) {
    t.Base<engine::Behaviour>();
    t.Static("instance", &UINController::instance);
    t.Field("currentScoreValue", &UINController::currentScoreValue);
    t.Op("AddScore", &UINController::AddScore);
}
