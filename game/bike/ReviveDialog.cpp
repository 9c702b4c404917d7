#include "game/bike/ReviveDialog.h"

#include "engine/scene/SceneManager.h"
#include "engine/store/Prefs.h"
#include "game/bike/BikeControl.h"
#include "game/state/GameConstants.h"

using namespace engine;

void ReviveDialog::Awake() {
    if (!instance) instance = this;
}

void ReviveDialog::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ReviveDialog::SetActive(bool value) {
    isActive = value;
    bool showing = UIPanel && UIPanel->activeSelf();
    if (value && !showing) time = Time::time;
    if (UIPanel) UIPanel->SetActive(value);
}

void ReviveDialog::_LaterClicked() {
    SetEnabled(false);
    Prefs::SetString(PrefKeys::levelState, PrefKeys::LevelStateFail);
    Prefs::Save();
    isActive = false;
    if (UIPanel) UIPanel->SetActive(false);
    SceneManager::LoadScene("GameOver");
}

void ReviveDialog::OnRewardSuccess() {
    GameConstants::alreadyRevived = true;
    if (BikeControl::instance) BikeControl::instance->Revive();
    SetActive(false);
}

DIRTBIKE_REGISTER(ReviveDialog) {
    t.Base<Behaviour>();
    t.Static("instance", &ReviveDialog::instance);
    t.Field("UIPanel", &ReviveDialog::UIPanel);
    t.Field("time", &ReviveDialog::time);
    t.Field("isActive", &ReviveDialog::isActive);
    t.Op("SetActive", &ReviveDialog::SetActive);
    t.Op("_LaterClicked", &ReviveDialog::_LaterClicked);
    t.Op("OnRewardSuccess", &ReviveDialog::OnRewardSuccess);
}
