// The bike's health bar on the in-race screen. Hurdle contacts drain it, at most one unit per
// second of contact, and an empty bar crashes the player's bike.
#pragma once

#include <vector>

#include "engine/ui/Image.h"
#include "game/state/Singleton.h"

class BikeHealth : public Singleton<BikeHealth> {
    REFLECT_TYPE(BikeHealth)
  public:
    engine::Handle<engine::Image> HealthBar;
    float totalHealth = 3.f;
    float incOffset = 0.f;
    std::vector<engine::Color> barColors;
    bool disable = false;
    // Before any request, so that the first hit of a level counts whatever the clock says.
    float startTimeThreshold = -1.f;

    void ConsumeHealth(float amount);
    void SetHealth(float health);
    // A revived bike rides on with a full bar.
    void RestoreHealth();

    // The bar's fill, 1 without a bar.
    float fill() const;

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void TweenColour(engine::Color to, float seconds);
    engine::RoutineId tween_ = 0;
};
