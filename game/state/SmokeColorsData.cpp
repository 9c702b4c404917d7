/*
 * Registers the smoke colours and finds them by index. Find points into the vector, so resizing
 * the table can invalidate its result.
 */
#include "game/state/SmokeColorsData.h"

#include "engine/core/Reflection.h"

REGISTER_TYPE(ColorData) {
    t.Field("price", &ColorData::price);
    t.Field("SmokeColor", &ColorData::SmokeColor);
}

const ColorData* SmokeColorsData::Find(int smoke) const {
    return smoke >= 0 && smoke < Count() ? &colorsData[static_cast<size_t>(smoke)] : nullptr;
}

REGISTER_TYPE(SmokeColorsData) {
    t.Base<engine::Asset>();
    t.Field("colorsData", &SmokeColorsData::colorsData);
}
