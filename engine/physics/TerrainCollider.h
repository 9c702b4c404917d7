// A height field: xCount by zCount samples, `cellSize` metres apart, from the object's origin
// towards +x and +z. Sample (i, j) sits at local (i * cellSize, heights[j * xCount + i] *
// heightScale, j * cellSize). The object's rotation applies; its scale does not (use cellSize and
// heightScale).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class TerrainCollider : public Collider {
    REFLECT_TYPE(TerrainCollider)
  public:
    int xCount = 0;
    int zCount = 0;
    float cellSize = 1.f;
    float heightScale = 1.f;
    std::vector<float> heights;

    void SetHeights(int xSamples, int zSamples, float cell, std::vector<float> h);
    // After editing `heights` in place.
    void MarkHeightsChanged() { ++version_; }
    // Height of the collision surface (world y) below or above a world point, as the simulation
    // sees it; false outside the field or before it joined the simulation.
    bool SampleHeight(Vector3 worldPosition, float& height) const;

  protected:
    void Signature(physics_detail::ShapeSignature& s) const override;
    void BuildShape(physics_detail::ColliderState& st, Vector3 scale, bool movable) override;
    float Volume(Vector3 scale) const override;
    Vector3 ShapeOffset(const physics_detail::ColliderState& st, Vector3 scale) const override;

  private:
    uint64_t version_ = 0;
};

}  // namespace engine
