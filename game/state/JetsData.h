// The jet-booster catalogue. Jet 0 means no jet and has no record: jet j (j >= 1) is jetData[j -
// 1].
#pragma once

#include <vector>

#include "engine/core/Asset.h"

struct JetData {
    REFLECT_RECORD(JetData)
    // The three statistics bars of the garage, 0-100.
    int Turbo = 0;
    int Boost = 0;
    int Handling = 0;
    int price = 0;  // cash
};

class JetsData : public engine::Asset {
    REFLECT_TYPE(JetsData)
  public:
    std::vector<JetData> jetData;

    // Jet j (from 1), or null for jet 0 and for jets the catalogue does not have.
    const JetData* Find(int jet) const;
    // Jets on offer including "no jet": jetData.size() + 1.
    int Count() const { return static_cast<int>(jetData.size()) + 1; }
};
