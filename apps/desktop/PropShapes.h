// The scenery's shapes, low-poly and flat-shaded like the rest of the world, each about its real
// size, standing on its origin and facing +z: trees and pines, bushes, rocks, a 4 m fence
// section, a stack of tyres, a hay bale, a flag on its pole, a spectator stand 12 m long and an
// arch 20 m wide between its pillars' middles. What grows takes the palette's foliage colour,
// stone its rock colour.
#pragma once

#include <vector>

#include "apps/desktop/Primitives.h"
#include "engine/render/PropField.h"

namespace desktop {

struct PropPalette {
    engine::Color foliage{0.2f, 0.42f, 0.16f, 1};
    engine::Color rock{0.52f, 0.5f, 0.47f, 1};
    bool operator==(const PropPalette&) const = default;
};

std::vector<Vertex> BuildProp(engine::PropKind kind, const PropPalette& palette);
// Half the largest extent of the shape at scale 1, from its origin (for culling).
float PropRadius(engine::PropKind kind);

}  // namespace desktop
