/*
 * Each enabling starts a full countdown; Update adds unscaled frame time until nothing is left,
 * then calls failCall, which hides the panel.
 */
#include "game/race_ui/ReviveCountdown.h"

#include "engine/core/Reflection.h"
#include "game/race_ui/LevelFailRevive.h"
#include "game/race_ui/UINController.h"

using namespace engine;

void ReviveCountdown::OnEnable() {
    elapsed_ = 0.f;
    if (bar) bar->fillAmount = 1.f;
}

void ReviveCountdown::Update() {
    UINController* ui = UINController::instance.get();
    if (ui && ui->isReviveClicked) return;
    elapsed_ += Time::unscaledDeltaTime;
    // With 5 seconds, 2 elapsed leave 0.6; a length of zero or less ends the offer at once.
    float left = seconds > 0.f ? 1.f - elapsed_ / seconds : 0.f;
    if (bar) bar->fillAmount = Mathf::Clamp01(left);
    if (left > 0.f) return;
    if (auto* fail = GetComponent<LevelFailRevive>()) fail->failCall();
}

REGISTER_TYPE(ReviveCountdown) {
    t.Base<Behaviour>();
    t.Field("bar", &ReviveCountdown::bar);
    t.Field("seconds", &ReviveCountdown::seconds);
}
