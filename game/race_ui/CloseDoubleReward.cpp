#include "game/race_ui/CloseDoubleReward.h"

#include "engine/core/Reflection.h"
#include "game/race_ui/RaceOutcome.h"
#include "game/race_ui/UINController.h"

using namespace engine;

void CloseDoubleReward::ClosepopUp() {
    UINController* ui = UINController::instance.get();
    bool revivePanelUp = revivePanel && revivePanel->activeSelf();
    if (revivePanel) revivePanel->SetActive(false);
    if (ui && !RaceOutcome::ReviveOrRewardPending()) {
        if (ui->levelFailed) ui->levelFailed->SetActive(true);
        // Closing a revive offer refuses it: the race fails on the crash, like the offer's
        // timeout, so the failure screen runs in full (events, banners, time stopped).
        if (revivePanelUp) RaceOutcome::FailWithCrash();
    }
    if (revivePanel && failPanel) {
        revivePanel->SetActive(false);
        failPanel->SetActive(true);
    }
    if (!ui) return;
    if (id == 1) ui->CloseSkipAds();
    if (id == 0) ui->CloseDoubleRewardPanel();
}

REGISTER_TYPE(CloseDoubleReward) {
    t.Base<Behaviour>();
    t.Field("id", &CloseDoubleReward::id);
    t.Field("revivePanel", &CloseDoubleReward::revivePanel);
    t.Field("failPanel", &CloseDoubleReward::failPanel);
    t.Op("ClosepopUp", &CloseDoubleReward::ClosepopUp);
}
