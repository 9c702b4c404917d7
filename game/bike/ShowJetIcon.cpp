/*
 * Lights the icon of a jet and points the speed effect at that jet's flame. Start and outside
 * callers come in through showIcon, and both the selected and the lent jet end in ShowJet. ShowJet
 * finds the mounted jet through the booster manager, so without that manager the icon still shows
 * but the flame stays as it was.
 */
#include "game/bike/ShowJetIcon.h"

#include "engine/core/Reflection.h"
#include "game/bike/SpeedEffect.h"
#include "game/bike/TempScriptForBoostersETCmgrs.h"
#include "game/state/GameConstants.h"

using namespace engine;

namespace {
// The jet a jet-unlock level lends.
constexpr int kLentJet = 2;
}  // namespace

void ShowJetIcon::Awake() {
    instance = this;
}

void ShowJetIcon::OnDestroy() {
    // A newer instance may hold the slot by now, so only the registered one clears it.
    if (instance == this) instance = nullptr;
}

void ShowJetIcon::Start() {
    showIcon(false);
}

void ShowJetIcon::showIcon(bool award) {
    if (GameConstants::currentJetId > 0) ShowJet(GameConstants::currentJetId);
    if (award) StartCoroutine(AwardJet());
}

Routine ShowJetIcon::AwardJet() {
    co_await Wait(1.5f);
    ShowJet(kLentJet);
}

void ShowJetIcon::ShowJet(int jet) {
    // Jets count from 1, so jet 1 uses icon 0. Jet 0 would wrap to a huge unsigned index, which
    // the size check below rejects.
    size_t icon = static_cast<size_t>(jet - 1);
    if (icon < JetIcons.size() && JetIcons[icon]) JetIcons[icon]->SetActive(true);
    TempScriptForBoostersETCmgrs* boosters = TempScriptForBoostersETCmgrs::instance.get();
    Jet* mounted = boosters ? boosters->BD.JetAt(jet) : nullptr;
    if (mounted && SpeedEffect::instance) SpeedEffect::instance->JetEffects = mounted->NitrosEffect;
}

REGISTER_TYPE(ShowJetIcon) {
    t.Base<Behaviour>();
    t.Static("instance", &ShowJetIcon::instance);
    t.Field("JetIcons", &ShowJetIcon::JetIcons);
    t.Op("showIcon", &ShowJetIcon::showIcon);
}
