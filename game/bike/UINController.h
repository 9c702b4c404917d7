// The in-race controller as the hazards reach it: the race score. The result, pause and offer
// screens come with the in-race interface proper.
#pragma once

#include "engine/core/World.h"

class UINController : public engine::Behaviour {
    DIRTBIKE_TYPE(UINController)
  public:
    static inline engine::Handle<UINController> instance;
    int currentScoreValue = 0;

    void AddScore(int score) { currentScoreValue += score; }

    void Awake() override;
    void OnDestroy() override;
};
