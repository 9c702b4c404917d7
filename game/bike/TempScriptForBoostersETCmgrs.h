// The booster manager on the player's bike: it switches on the jet and the gun chosen in the
// garage (or the ones a jet-unlock or gun-unlock level lends), shows the jet's boost button and
// icon, picks the material of the selected exhaust smoke (and colours the exhaust with it), and
// holds the guns back for the first seconds of a race.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Material.h"
#include "game/state/PlayerBikeData.h"
#include "game/state/SmokeMaterialColorData.h"
#include "sdk/weapons/WeaponLauncher.h"

class TempScriptForBoostersETCmgrs : public engine::Behaviour {
    REFLECT_TYPE(TempScriptForBoostersETCmgrs)
  public:
    static inline engine::Handle<TempScriptForBoostersETCmgrs> instance;
    PlayerBikeData BD;
    std::shared_ptr<SmokeMaterialColorData> smokeMaterials;
    // Empty (no name) until a smoke is chosen: the wheel particles then keep their own look.
    engine::Material currentMaterial{"", engine::Color::white(), ""};
    engine::Handle<engine::GameObject> JetButton;
    // The exhaust's smoke, in the selected smoke's colour (optional).
    engine::Handle<engine::ParticleSystem> exhaustSmoke;

    // Switches on jet currentJetId and gun currentGun; the boost button shows with a jet, or when
    // `award` lends one.
    void EnableGunsAndJets(bool award);
    // The race keeps the guns quiet from its start press until its clock runs, so they cannot pick
    // off the cars waiting for "Go"; released, they fire once the 6.5 s hold-back is over too.
    void HoldGuns(bool hold);
    // The launchers a gun carries: the first two found under it.
    static std::vector<sdk::WeaponLauncher*> LaunchersOf(const engine::GameObject* gun);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine HoldBackGuns();
    void SetGunsEnabled(bool on);
    bool holdBackOver_ = false;
    bool raceHold_ = false;
};
