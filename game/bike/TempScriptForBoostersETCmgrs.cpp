/*
 * Switches on the selected jet and gun, colours the exhaust smoke and decides when the guns may
 * fire. Awake readies the gun's launchers; Start then activates the equipment before it starts the
 * hold-back coroutine. Two flags share control of firing: one marks the opening wait as over, the
 * other records the race's hold, and the launchers are switched back on only when neither stands
 * in the way.
 */
#include "game/bike/TempScriptForBoostersETCmgrs.h"

#include "engine/core/Reflection.h"
#include "game/bike/ShowJetIcon.h"
#include "game/state/GameConstants.h"

using namespace engine;

void TempScriptForBoostersETCmgrs::Awake() {
    instance = this;
    PrepareGun(GameConstants::currentGun);
}

void TempScriptForBoostersETCmgrs::OnDestroy() {
    // A newer instance may already have registered itself, so only the current holder clears the
    // pointer.
    if (instance == this) instance = nullptr;
}

void TempScriptForBoostersETCmgrs::Start() {
    EnableGunsAndJets(false);
    if (smokeMaterials)
        if (const Material* m = smokeMaterials->Find(GameConstants::currentSmokeId))
            currentMaterial = *m;
    if (exhaustSmoke && !currentMaterial.name.empty())
        exhaustSmoke->main.startColor = currentMaterial.color;
    StartCoroutine(HoldBackGuns());
}

namespace {

void CollectLaunchers(const GameObject& at, TempScriptForBoostersETCmgrs::GunLaunchers& out) {
    at.ForEachComponent<sdk::WeaponLauncher>([&](sdk::WeaponLauncher* l) { out.Add(l); });
    // The size check stops the descent once the list is full; Add itself drops extras, so a third
    // launcher on one object is ignored.
    for (Transform* child : at.transform()->children())
        if (out.size() < out.kMost) CollectLaunchers(*child->gameObject(), out);
}

}  // namespace

TempScriptForBoostersETCmgrs::GunLaunchers TempScriptForBoostersETCmgrs::LaunchersOf(
    const GameObject* gun) {
    GunLaunchers found;
    // A null gun gives an empty list, so callers can loop over the result without a check.
    if (gun) CollectLaunchers(*gun, found);
    return found;
}

void TempScriptForBoostersETCmgrs::PrepareGun(int gun) const {
    for (sdk::WeaponLauncher* l : LaunchersOf(BD.GunAt(gun))) l->Prepare();
}

// The guns stay quiet for the first 6.5 s of game time, whatever the objective panel and the
// countdown are doing.
Routine TempScriptForBoostersETCmgrs::HoldBackGuns() {
    const GunLaunchers guns = LaunchersOf(BD.GunAt(GameConstants::currentGun));
    // With no launchers on the selected gun there is no wait, so a later HoldGuns(false) takes
    // effect at once.
    if (guns.empty()) {
        holdBackOver_ = true;
        co_return;
    }
    for (sdk::WeaponLauncher* l : guns) l->SetEnabled(false);
    co_await Wait(6.5f);
    holdBackOver_ = true;
    // Looks the launchers up afresh, so a gun activated during the wait is included. If the race
    // still holds, HoldGuns(false) switches them on later.
    if (!raceHold_) SetGunsEnabled(true);
}

void TempScriptForBoostersETCmgrs::HoldGuns(bool hold) {
    raceHold_ = hold;
    if (hold)
        SetGunsEnabled(false);
    else if (holdBackOver_)
        SetGunsEnabled(true);
}

// Every gun mounted and switched on: the selected one, or the one a gun-unlock level lends.
void TempScriptForBoostersETCmgrs::SetGunsEnabled(bool on) {
    for (const auto& gun : BD.Guns)
        if (gun && gun->activeInHierarchy())
            for (sdk::WeaponLauncher* l : LaunchersOf(gun.get())) l->SetEnabled(on);
}

// Only activates jets and guns; it never switches a previous one off.
void TempScriptForBoostersETCmgrs::EnableGunsAndJets(bool award) {
    if (Jet* jet = BD.JetAt(GameConstants::currentJetId)) jet->gameObject()->SetActive(true);
    if (GameObject* gun = BD.GunAt(GameConstants::currentGun)) gun->SetActive(true);
    // With jet id 0 the button shows only when `award` is true.
    if (JetButton) JetButton->SetActive(GameConstants::currentJetId != 0 || award);
    if (ShowJetIcon::instance) ShowJetIcon::instance->showIcon(false);
}

REGISTER_TYPE(TempScriptForBoostersETCmgrs) {
    using C = TempScriptForBoostersETCmgrs;
    t.Base<engine::Behaviour>();
    t.Static("instance", &C::instance);
    t.Field("BD", &C::BD);
    t.Field("smokeMaterials", &C::smokeMaterials);
    t.Field("currentMaterial", &C::currentMaterial);
    t.Field("JetButton", &C::JetButton);
    t.Field("exhaustSmoke", &C::exhaustSmoke);
    t.Op("EnableGunsAndJets", &C::EnableGunsAndJets);
    t.Op("HoldGuns", &C::HoldGuns);
}
