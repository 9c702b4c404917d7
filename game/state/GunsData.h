// The gun catalogue. Gun 0 means no gun and has no record: gun g (g >= 1) is gunData[g - 1].
#pragma once

#include <vector>

#include "engine/core/Asset.h"

struct GunData {
    REFLECT_RECORD(GunData)
    // The three statistics bars of the garage, 0-100.
    int Damage = 0;
    int FireRate = 0;
    int Range = 0;
    int Price = 0;  // cash
};

class GunsData : public engine::Asset {
    REFLECT_TYPE(GunsData)
  public:
    std::vector<GunData> gunData;

    // Gun g (from 1), or null for gun 0 and for guns the catalogue does not have.
    const GunData* Find(int gun) const;
    // Guns on offer including "no gun": gunData.size() + 1.
    int Count() const { return static_cast<int>(gunData.size()) + 1; }
};
