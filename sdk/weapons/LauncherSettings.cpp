/*
 * Copies its figures once, in Awake, into each launcher found below it; changing them afterwards
 * does not reach the launchers.
 */
#include "sdk/weapons/LauncherSettings.h"

#include "engine/core/Reflection.h"
#include "sdk/weapons/WeaponLauncher.h"

namespace sdk {

void LauncherSettings::Awake() {
    for (WeaponLauncher* l : GetComponentsInChildren<WeaponLauncher>(true)) {
        // Zero counts as a set figure: 0 replaces the launcher's damage, -1 keeps it.
        if (damage >= 0.f) l->damage = damage;
        if (fireRate >= 0.f) l->fireRate = fireRate;
        if (range >= 0.f) l->range = range;
        if (ammunition >= 0) l->ammunition = ammunition;
    }
}

REGISTER_TYPE_AS(LauncherSettings, "LauncherSettings") {
    using C = LauncherSettings;
    t.Base<Behaviour>();
    t.Field("damage", &C::damage);
    t.Field("fireRate", &C::fireRate);
    t.Field("range", &C::range);
    t.Field("ammunition", &C::ammunition);
}

}  // namespace sdk
