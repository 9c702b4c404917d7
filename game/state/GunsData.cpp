/*
 * Registers the gun records and maps gun numbers, which start at 1, to them.
 */
#include "game/state/GunsData.h"

#include "engine/core/Reflection.h"

REGISTER_TYPE(GunData) {
    t.Field("Damage", &GunData::Damage);
    t.Field("FireRate", &GunData::FireRate);
    t.Field("Range", &GunData::Range);
    t.Field("Price", &GunData::Price);
}

const GunData* GunsData::Find(int gun) const {
    // With 3 records, guns 1 to 3 use indexes 0 to 2, and gun 4 gives null.
    return gun >= 1 && gun <= static_cast<int>(gunData.size())
               ? &gunData[static_cast<size_t>(gun - 1)]
               : nullptr;
}

REGISTER_TYPE(GunsData) {
    t.Base<engine::Asset>();
    t.Field("gunData", &GunsData::gunData);
}
