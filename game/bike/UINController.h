// The in-race controller as the hazards and the race manager reach it: the race score, the stars
// earned, the driving-controls canvas, the in-race panel and the revive panel. The result, pause
// and offer screens come with the in-race interface proper.
#pragma once

#include "engine/core/World.h"

class UINController : public engine::Behaviour {
    DIRTBIKE_TYPE(UINController)
  public:
    static inline engine::Handle<UINController> instance;
    // Damage dealt to racing cars plus the completion bonus.
    int currentScoreValue = 0;
    // Stars of the race; the race manager's star calculation sets them, 3 until it does.
    int EarnedStars = 3;
    engine::Handle<engine::GameObject> controlsCanvas;
    engine::Handle<engine::GameObject> gamePlay;
    engine::Handle<engine::GameObject> RevivePanel;

    void AddScore(int score) { currentScoreValue += score; }

    void Awake() override;
    void OnDestroy() override;
};
