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

// A corner of a sprite: a round soft-edged spot facing the eye (particles, lamps' glows).
// `corner` runs from -1 to 1 across the sprite; the shader fades it out towards the rim.
struct SpriteVertex {
    engine::Vector3 position;
    engine::Vector2 corner;
    engine::Color color{1, 1, 1, 1};
};

enum class Shape { Box, Sphere, Cylinder, Capsule, Plane, Quad };

std::vector<Vertex> BuildShape(Shape shape);
// Appends a flat triangle, its normal from the winding (clockwise seen from the front, as the
// game's left-handed axes have it).
void AddTriangle(std::vector<Vertex>& out, engine::Vector3 a, engine::Vector3 b, engine::Vector3 c,
                 engine::Color color = {1, 1, 1, 1});

// What stands in for a mesh that cannot be drawn: a box over `centre` and `size` (at least 10 cm
// a side), each face a 2 x 2 checker of magenta and black, so it catches the eye.
std::vector<Vertex> PlaceholderBox(engine::Vector3 centre, engine::Vector3 size);
inline const engine::Color kPlaceholderMagenta{1, 0, 1, 1}, kPlaceholderDark{0.1f, 0, 0.1f, 1};

// Appends the two triangles of a sprite around `centre`, `right` and `up` its half-width and
// half-height along the eye's axes.
void AddSprite(std::vector<SpriteVertex>& out, engine::Vector3 centre, engine::Vector3 right,
               engine::Vector3 up, engine::Color color);
// How much of a particle shows at `age` of its `lifetime`: it comes in quickly (no pop as it is
// born) and thins out to nothing at its end, as a puff of dust does. A lifetime of 0 or less
// never fades.
float ParticleFade(float age, float lifetime);

}  // namespace desktop
