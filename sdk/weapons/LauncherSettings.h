// A gun's figures for every launcher below it, written into them when the gun wakes. A gun made
// from a shared model sets its own damage, rate of fire and range here, on the gun's root.
// A negative figure leaves the launchers' own value.
#pragma once

#include "engine/core/World.h"

namespace sdk {

class LauncherSettings : public engine::Behaviour {
    REFLECT_TYPE(LauncherSettings)
  public:
    float damage = -1.f;
    float fireRate = -1.f;
    float range = -1.f;
    int ammunition = -1;

    void Awake() override;
};

}  // namespace sdk
