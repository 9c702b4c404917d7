/*
 * Hides the panel during a pause and remembers doing so, so a panel already hidden beforehand
 * stays hidden on resume.
 */
#include "game/race/PanelBehindPause.h"

#include "game/state/GameConstants.h"

void PanelBehindPause::Follow(engine::GameObject* panel) {
    if (!panel) return;
    bool paused = GameConstants::isGamePaused;
    if (paused && panel->activeSelf()) {
        panel->SetActive(false);
        hidden_ = true;
    } else if (!paused && hidden_) {
        panel->SetActive(true);
        hidden_ = false;
    }
}
