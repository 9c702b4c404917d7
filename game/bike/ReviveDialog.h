// The revive offer of the chase levels, opened by the game-over trigger and by the player's bike
// when it crashes: a five-second countdown bar, a revive button that plays a rewarded video, and
// "later", which ends the ride on the game-over scene. It lives with the bike because the bike's
// own crash opens it.
//
// Pressing revive holds the countdown while the video plays (the ad runs in real time and may be
// longer than the five seconds); a video closed without its reward then counts as "later".
#pragma once

#include "engine/core/World.h"
#include "engine/ui/Image.h"

class ReviveDialog : public engine::Behaviour {
    REFLECT_TYPE(ReviveDialog)
  public:
    static inline engine::Handle<ReviveDialog> instance;
    // After a crash: the offer opens when a rewarded video is ready and this run has no revive
    // used yet; otherwise "later" at once, ending the ride. Nothing without a dialog, nor once
    // the ride is decided.
    static void OfferAfterCrash();
    engine::Handle<engine::GameObject> UIPanel;
    engine::Handle<engine::Transform> loadingBar;
    engine::Handle<engine::Image> loadingImage;  // taken from loadingBar when first active
    float time = 0.f;                            // game time at which the countdown began
    bool isActive = false;

    void SetActive(bool value);
    void _OnReviveClicked();
    void _LaterClicked();
    // A watched rewarded video: one revive per run, the bike back on its last safe ground.
    void OnRewardSuccess();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void OnRewardClosed();

    int completedId_ = 0;
    int closedId_ = 0;
    bool videoPending_ = false;
};
