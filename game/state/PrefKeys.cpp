/*
 * Forms preference keys by putting numbers into fixed patterns, and registers the forming
 * functions by name. Changing a pattern, even the case of one letter, would leave values saved
 * under the old key unread.
 */
#include "game/state/PrefKeys.h"

#include <fmt/format.h>

#include "engine/core/Reflection.h"

std::string PrefKeys::Car(int bike) {
    return fmt::format("car_{}", bike);
}
// The capital G belongs to the selection key alone: bike 2 gives "car_2_Gun" here, while
// CarGunOwned(2, 1) gives "car_2_gun_1".
std::string PrefKeys::CarGun(int bike) {
    return fmt::format("car_{}_Gun", bike);
}
std::string PrefKeys::CarJet(int bike) {
    return fmt::format("car_{}_jet", bike);
}
std::string PrefKeys::CarSmoke(int bike) {
    return fmt::format("car_{}_smoke", bike);
}
std::string PrefKeys::CarGunOwned(int bike, int gun) {
    return fmt::format("car_{}_gun_{}", bike, gun);
}
std::string PrefKeys::CarJetOwned(int bike, int jet) {
    return fmt::format("car_{}_jet_{}", bike, jet);
}
std::string PrefKeys::CarSmokeOwned(int bike, int smoke) {
    return fmt::format("car_{}_smoke_{}", bike, smoke);
}
// The second level of the first region is "stars_0_2".
std::string PrefKeys::Stars(int region, int level) {
    return fmt::format("stars_{}_{}", region, level);
}
// Joined without a separator, so "REGION1" gives "UnlockedLevelsREGION1".
std::string PrefKeys::UnlockedLevelsOf(std::string_view regionName) {
    return std::string(UnlockedLevels) + std::string(regionName);
}

// The forming functions are reachable from scenarios and the inspector; the fixed keys are plain
// text and need no registration.
REGISTER_TYPE(PrefKeys) {
    t.StaticOp("Car", &PrefKeys::Car);
    t.StaticOp("CarGun", &PrefKeys::CarGun);
    t.StaticOp("CarJet", &PrefKeys::CarJet);
    t.StaticOp("CarSmoke", &PrefKeys::CarSmoke);
    t.StaticOp("CarGunOwned", &PrefKeys::CarGunOwned);
    t.StaticOp("CarJetOwned", &PrefKeys::CarJetOwned);
    t.StaticOp("CarSmokeOwned", &PrefKeys::CarSmokeOwned);
    t.StaticOp("Stars", &PrefKeys::Stars);
}
