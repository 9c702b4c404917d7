#include "game/bike/TempScriptForBoostersETCmgrs.h"

#include "game/bike/ShowJetIcon.h"
#include "game/state/GameConstants.h"

using namespace engine;

void TempScriptForBoostersETCmgrs::Awake() {
    instance = this;
}

void TempScriptForBoostersETCmgrs::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void TempScriptForBoostersETCmgrs::Start() {
    EnableGunsAndJets(false);
    if (smokeMaterials)
        if (const Material* m = smokeMaterials->Find(GameConstants::currentSmokeId))
            currentMaterial = *m;
    StartCoroutine(HoldBackGuns());
}

std::vector<sdk::WeaponLauncher*> TempScriptForBoostersETCmgrs::LaunchersOf(const GameObject* gun) {
    if (!gun) return {};
    std::vector<sdk::WeaponLauncher*> all = gun->GetComponentsInChildren<sdk::WeaponLauncher>(true);
    if (all.size() > 2) all.resize(2);
    return all;
}

// The guns stay quiet for the first 6.5 s of game time, whatever the objective panel and the
// countdown are doing.
Routine TempScriptForBoostersETCmgrs::HoldBackGuns() {
    std::vector<Handle<sdk::WeaponLauncher>> held;
    for (sdk::WeaponLauncher* l : LaunchersOf(BD.GunAt(GameConstants::currentGun))) {
        l->SetEnabled(false);
        held.emplace_back(l);
    }
    if (held.empty()) co_return;
    co_await Wait(6.5f);
    for (auto& l : held)
        if (l) l->SetEnabled(true);
}

void TempScriptForBoostersETCmgrs::EnableGunsAndJets(bool award) {
    if (Jet* jet = BD.JetAt(GameConstants::currentJetId)) jet->gameObject()->SetActive(true);
    if (GameObject* gun = BD.GunAt(GameConstants::currentGun)) gun->SetActive(true);
    if (JetButton) JetButton->SetActive(GameConstants::currentJetId != 0 || award);
    if (ShowJetIcon::instance) ShowJetIcon::instance->showIcon(false);
}

DIRTBIKE_REGISTER(TempScriptForBoostersETCmgrs) {
    using C = TempScriptForBoostersETCmgrs;
    t.Base<engine::Behaviour>();
    t.Static("instance", &C::instance);
    t.Field("BD", &C::BD);
    t.Field("smokeMaterials", &C::smokeMaterials);
    t.Field("currentMaterial", &C::currentMaterial);
    t.Field("JetButton", &C::JetButton);
    t.Op("EnableGunsAndJets", &C::EnableGunsAndJets);
}
