/*
 * Looks up the parts mounted on the player's bike and registers both lists. Each index is
 * range-checked before the cast to size_t, which would turn a negative one into a huge position.
 */
#include "game/state/PlayerBikeData.h"

#include "engine/core/Reflection.h"

Jet* PlayerBikeData::JetAt(int jet) const {
    return jet >= 0 && jet < static_cast<int>(Jets.size()) ? Jets[static_cast<size_t>(jet)].get()
                                                           : nullptr;
}

engine::GameObject* PlayerBikeData::GunAt(int gun) const {
    return gun >= 0 && gun < static_cast<int>(Guns.size()) ? Guns[static_cast<size_t>(gun)].get()
                                                           : nullptr;
}

REGISTER_TYPE(PlayerBikeData) {
    t.Field("Jets", &PlayerBikeData::Jets);
    t.Field("Guns", &PlayerBikeData::Guns);
}
