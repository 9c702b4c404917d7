// The booster manager on the player's bike: it switches on the jet and the gun chosen in the
// garage (or the ones a jet-unlock or gun-unlock level lends), shows the jet's boost button and
// icon, picks the material of the selected exhaust smoke (and colours the exhaust with it), and
// holds the guns back for the first seconds of a race.
#pragma once

#include <array>
#include <cstddef>
#include <memory>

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
    // The launchers a gun carries: the first two found under it (depth first, switched off or
    // not), held in place so that finding them allocates nothing.
    class GunLaunchers {
      public:
        static constexpr size_t kMost = 2;
        size_t size() const { return count_; }
        bool empty() const { return count_ == 0; }
        sdk::WeaponLauncher* operator[](size_t i) const { return found_[i]; }
        sdk::WeaponLauncher* const* begin() const { return found_.data(); }
        sdk::WeaponLauncher* const* end() const { return found_.data() + count_; }
        void Add(sdk::WeaponLauncher* l) {
            if (count_ < kMost) found_[count_++] = l;
        }

      private:
        std::array<sdk::WeaponLauncher*, kMost> found_{};
        size_t count_ = 0;
    };
    static GunLaunchers LaunchersOf(const engine::GameObject* gun);
    // Makes the launchers of gun `gun` ready to fire (rounds, tracers, muzzle flash), so that
    // handing the gun out at "Go" allocates nothing: the selected gun's when the bike wakes, a
    // lent gun's when it is lent.
    void PrepareGun(int gun) const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine HoldBackGuns();
    void SetGunsEnabled(bool on);
    bool holdBackOver_ = false;
    bool raceHold_ = false;
};
