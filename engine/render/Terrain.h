// The land around a road, for the eye only: a Relief (level with the road at its edges, hills
// and hollows further out) over `reach` metres on every side of the road, which the front end
// turns into a mesh of `cell`-metre squares coloured by the scene's Atmosphere palette. Nothing
// stands on it: it has no collider and costs the headless game nothing but its data.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/Relief.h"

namespace engine {

class Terrain : public Behaviour {
    REFLECT_TYPE(Terrain)
  public:
    // The road's centre line in world space and half its width at each point.
    std::vector<Vector3> road;
    std::vector<float> roadHalfWidth;
    float height = 12.f;  // of the hills, metres (0 .. 200)
    int seed = 1;
    float reach = 600.f;  // metres of land past the road's ends and sides (50 .. 5000)
    float cell = 8.f;     // metres between the mesh's points (1 .. 100)

    Relief MakeRelief() const { return Relief(road, roadHalfWidth, height, seed); }
    // The land's corners on the ground plane: the road's box grown by `reach`.
    void Extent(Vector2& min, Vector2& max) const;
    static std::string CheckRanges(const Terrain& t, std::string& field);
};

}  // namespace engine
