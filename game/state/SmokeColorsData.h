// Exhaust-smoke colours, one per smoke in garage order (smoke s is colorsData[s]).
#pragma once

#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"

struct ColorData {
    REFLECT_RECORD(ColorData)
    int price = 0;  // cash; 0 makes the colour owned from the start
    engine::Color SmokeColor = engine::Color::white();  // start colour of the particles

    bool IsFree() const { return price == 0; }
};

class SmokeColorsData : public engine::Asset {
    REFLECT_TYPE(SmokeColorsData)
  public:
    std::vector<ColorData> colorsData;

    // Smoke s, or null when there is no such colour.
    const ColorData* Find(int smoke) const;
    int Count() const { return static_cast<int>(colorsData.size()); }
};
