/*
 * Finds a smoke's material by index and registers the table. A negative index, or one past the
 * end, gives null instead of a pointer.
 */
#include "game/state/SmokeMaterialColorData.h"

#include "engine/core/Reflection.h"

const engine::Material* SmokeMaterialColorData::Find(int smoke) const {
    return smoke >= 0 && smoke < static_cast<int>(smokeMaterialColorData.size())
               ? &smokeMaterialColorData[static_cast<size_t>(smoke)]
               : nullptr;
}

REGISTER_TYPE(SmokeMaterialColorData) {
    t.Base<engine::Asset>();
    t.Field("smokeMaterialColorData", &SmokeMaterialColorData::smokeMaterialColorData);
}
