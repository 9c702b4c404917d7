// What is mounted on the player's bike: jet j at Jets[j], gun g at Guns[g] (index 0: none).
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TypeDecl.h"
#include "game/state/Jet.h"

struct PlayerBikeData {
    REFLECT_RECORD(PlayerBikeData)
    std::vector<engine::Handle<Jet>> Jets;
    std::vector<engine::Handle<engine::GameObject>> Guns;

    // Jet j / gun g, or null when the slot is missing or empty.
    Jet* JetAt(int jet) const;
    engine::GameObject* GunAt(int gun) const;
};
