/*
 * Works out the rectangle of ground the land covers and rejects settings outside their limits.
 * Extent boxes the road's points and grows the box by reach. CheckRanges, registered as the type's
 * check, stops at the first bad value and names its field.
 */
#include "engine/render/Terrain.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"

namespace engine {

void Terrain::Extent(Vector2& min, Vector2& max) const {
    min = {0, 0};
    max = {0, 0};
    for (size_t i = 0; i < road.size(); ++i) {
        // Starting from the first point keeps the origin out of the box; with no road, the box
        // spans -reach to reach about the origin.
        if (i == 0) min = max = {road[0].x, road[0].z};
        min = {std::min(min.x, road[i].x), std::min(min.y, road[i].z)};
        max = {std::max(max.x, road[i].x), std::max(max.y, road[i].z)};
    }
    min = {min.x - reach, min.y - reach};
    max = {max.x + reach, max.y + reach};
}

std::string Terrain::CheckRanges(const Terrain& t, std::string& field) {
    // Returns true when v is outside lo..hi or not finite, having set field.
    auto within = [&](const char* name, float v, float lo, float hi) {
        if (std::isfinite(v) && v >= lo && v <= hi) return false;
        field = name;
        return true;
    };
    if (within("height", t.height, 0, 200)) return "out of range (0 to 200 m)";
    if (within("reach", t.reach, 50, 5000)) return "out of range (50 to 5000 m)";
    if (within("cell", t.cell, 1, 100)) return "out of range (1 to 100 m)";
    if (!t.roadHalfWidth.empty() && t.roadHalfWidth.size() != t.road.size()) {
        field = "roadHalfWidth";
        return "needs one value per point of \"road\"";
    }
    for (float w : t.roadHalfWidth)
        if (within("roadHalfWidth", w, 0, 100)) return "a half width out of range (0 to 100 m)";
    return {};
}

REGISTER_TYPE(Terrain) {
    t.Base<Behaviour>();
    FIELDS(road, roadHalfWidth, height, seed, reach, cell);
    t.Check(&Terrain::CheckRanges);
}

}  // namespace engine
