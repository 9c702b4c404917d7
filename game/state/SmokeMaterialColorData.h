// Exhaust-smoke materials, one per smoke colour in the order of SmokeColorsData. The in-race
// booster manager picks the selected smoke's material for the bike's exhaust.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"

// Our renderers draw flat colours, so a smoke material is its name and tint.
struct SmokeMaterial {
    DIRTBIKE_RECORD(SmokeMaterial)
    std::string name;
    engine::Color color = engine::Color::white();
};

class SmokeMaterialColorData : public engine::Asset {
    DIRTBIKE_TYPE(SmokeMaterialColorData)
  public:
    std::vector<SmokeMaterial> smokeMaterialColorData;

    // The material of smoke s, or null when the table has none for it.
    const SmokeMaterial* Find(int smoke) const;
};
