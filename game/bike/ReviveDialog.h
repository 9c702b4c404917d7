// The revive offer that the player's bike opens when it crashes: a revive through a rewarded
// video, or "later", which ends the ride on the game-over scene. This holds what the bike and the
// revive flow need today; the dialog's countdown bar and its ad subscription come with the
// result pop-ups.
#pragma once

#include "engine/core/World.h"

class ReviveDialog : public engine::Behaviour {
    DIRTBIKE_TYPE(ReviveDialog)
  public:
    static inline engine::Handle<ReviveDialog> instance;
    engine::Handle<engine::GameObject> UIPanel;
    float time = 0.f;
    bool isActive = false;

    void SetActive(bool value);
    void _LaterClicked();
    // A watched rewarded video: one revive per run, the bike back on its last safe ground.
    void OnRewardSuccess();

    void Awake() override;
    void OnDestroy() override;
};
