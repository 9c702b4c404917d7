// Exhaust-smoke materials, one per smoke colour in the order of SmokeColorsData. The in-race
// booster manager picks the selected smoke's material for the bike's exhaust.
#pragma once

#include <vector>

#include "engine/core/Asset.h"
#include "engine/render/Material.h"

class SmokeMaterialColorData : public engine::Asset {
    REFLECT_TYPE(SmokeMaterialColorData)
  public:
    std::vector<engine::Material> smokeMaterialColorData;

    // The material of smoke s, or null when the table has none for it.
    const engine::Material* Find(int smoke) const;
};
