// A vehicle's head lamps, lit at dusk and by night. When it starts it asks the scene whether
// lamps are lit under its sun (engine::Atmosphere::LampsLitNow: the region's Atmosphere says how
// low the sun must stand), and from then on it eases every head lamp below it (a CarLight of the
// HeadLight or HighBeamHeadLight kind) towards `brightness`, as CarLight::Lighting does. By day,
// or once `lit` is cleared (a wrecked car's shell), the lamps go dark. The lamps are found once,
// at start, so a frame allocates nothing.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "game/bike/CarLight.h"

class Headlamps : public engine::Behaviour {
    REFLECT_TYPE(Headlamps)
  public:
    // A lit lamp's light intensity.
    float brightness = 1.6f;
    // Whether the lamps shine: read from the scene at start.
    bool lit = false;

    void Start() override;
    void Update() override;
    int lampCount() const { return static_cast<int>(lamps_.size()); }

  private:
    std::vector<engine::Handle<CarLight>> lamps_;
};
