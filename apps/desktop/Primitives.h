// Triangle lists for the primitive shapes, flat-shaded (one normal per face), in the sizes the
// engine players know: unit cube, sphere of diameter 1, cylinder and capsule 2 high and 1 wide,
// a 10 x 10 plane facing up.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace desktop {

struct Vertex {
    engine::Vector3 position;
    engine::Vector3 normal;
    engine::Color color{1, 1, 1, 1};
};

enum class Shape { Box, Sphere, Cylinder, Capsule, Plane, Quad };

std::vector<Vertex> BuildShape(Shape shape);
// Appends a flat triangle, its normal from the winding (clockwise seen from the front, as the
// game's left-handed axes have it).
void AddTriangle(std::vector<Vertex>& out, engine::Vector3 a, engine::Vector3 b, engine::Vector3 c,
                 engine::Color color = {1, 1, 1, 1});

}  // namespace desktop
