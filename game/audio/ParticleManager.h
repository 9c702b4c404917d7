// Shows effect objects for a limited time: a copy at a position, the object itself moved there,
// the level-complete and item-unlock effects. One per scene; the first one registers.
#pragma once

#include "engine/core/World.h"

class ParticleManager : public engine::Behaviour {
    REFLECT_TYPE(ParticleManager)
  public:
    static inline engine::Handle<ParticleManager> _instance;

    engine::Handle<engine::GameObject> UnlockItem;
    engine::Handle<engine::GameObject> LevelCompleted;

    void Awake() override;

    void ShowParticle(engine::Handle<engine::GameObject> current_particle, float lifetime,
                      float position_x, float position_y, float position_z, bool Instance);
    void PlayCompleteParticles();
    void PlayUnlockItemParticles();

  private:
    // Hides `target` after `seconds` of game time, unless a later show of it took over.
    engine::Routine HideLater(engine::Handle<engine::GameObject> target, float seconds, int show);
    engine::Routine DestroyLater(engine::Handle<engine::GameObject> target, float seconds);
    int NextShow(engine::GameObject* target);

    struct Shown {
        engine::Handle<engine::GameObject> target;
        int show = 0;
    };
    std::vector<Shown> shows_;
};
