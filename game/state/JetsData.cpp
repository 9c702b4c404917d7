/*
 * Registers the jet records and turns a jet number into its record.
 */
#include "game/state/JetsData.h"

#include "engine/core/Reflection.h"

REGISTER_TYPE(JetData) {
    t.Field("Turbo", &JetData::Turbo);
    t.Field("Boost", &JetData::Boost);
    t.Field("Handling", &JetData::Handling);
    t.Field("price", &JetData::price);
}

const JetData* JetsData::Find(int jet) const {
    // The upper bound includes size() because numbers start at 1: with 2 records, jet 2 is index
    // 1.
    return jet >= 1 && jet <= static_cast<int>(jetData.size())
               ? &jetData[static_cast<size_t>(jet - 1)]
               : nullptr;
}

REGISTER_TYPE(JetsData) {
    t.Base<engine::Asset>();
    t.Field("jetData", &JetsData::jetData);
}
