#include "game/state/Level.h"

#include "engine/core/Reflection.h"

void Level::Awake() {
    Instance = this;
}

// The rival bikes wake with the level, not with the scene: levels of a play scene that are not
// being played keep theirs asleep.
void Level::Start() {
    for (auto& bike : aiBikes)
        if (engine::GameObject* go = bike.get()) go->SetActive(true);
}

REGISTER_TYPE(Level) {
    t.Base<engine::Behaviour>();
    t.Static("Instance", &Level::Instance);
    t.Field("LevelPosition", &Level::LevelPosition);
    t.Field("health", &Level::health);
    t.Field("aiBikes", &Level::aiBikes);
    t.Field("BikeEndPos", &Level::BikeEndPos);
    t.Field("PlayerEndPos", &Level::PlayerEndPos);
    t.Field("EnemyBikeEndPos", &Level::EnemyBikeEndPos);
    t.Field("EnemyEndPos", &Level::EnemyEndPos);
    t.Field("endCamera", &Level::endCamera);
}
