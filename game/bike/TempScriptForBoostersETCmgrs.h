// The booster manager on the player's bike as the bike reads it: the mounted jets and guns, and
// the material of the selected exhaust smoke. Switching the loadout on comes with the race's
// guns and jets.
#pragma once

#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "game/state/PlayerBikeData.h"

class TempScriptForBoostersETCmgrs : public engine::Behaviour {
    DIRTBIKE_TYPE(TempScriptForBoostersETCmgrs)
  public:
    static inline engine::Handle<TempScriptForBoostersETCmgrs> instance;
    PlayerBikeData BD;
    // Empty (no name) until a smoke is chosen: the wheel particles then keep their own look.
    engine::Material currentMaterial{"", engine::Color::white(), ""};
    engine::Handle<engine::GameObject> JetButton;

    void Awake() override;
    void OnDestroy() override;
};
