// A triangle mesh: vertices in the object's own axes (scaled by its world scale) and three vertex
// indices per triangle. Static meshes collide as they are; on a body only convex shapes are
// possible, so a mesh that belongs to a body (or has `convex` set) collides as its convex hull.
//
// The mesh comes from code (SetMesh) or from scene data: either the `vertices` and `triangles`
// lists, or a small generated shape in `generator` (a plane, box or ramp of `size`), which then
// fills the two lists.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

enum class MeshShape { None, Plane, Box, Ramp };
REFLECT_ENUM(MeshShape, None, Plane, Box, Ramp)

struct MeshDescription {
    REFLECT_RECORD(MeshDescription)
    // Plane: size.x by size.z at y = 0, centred. Box: centred box of `size`. Ramp: a wedge size.x
    // wide that rises along +z from y = 0 at z = 0 to y = size.y at z = size.z.
    MeshShape kind = MeshShape::None;
    Vector3 size = Vector3::one();
};

class MeshCollider : public Collider {
    REFLECT_TYPE(MeshCollider)
  public:
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    bool convex = false;
    MeshDescription generator;

    void SetMesh(std::vector<Vector3> verts, std::vector<int> tris);
    // After editing `vertices` or `triangles` in place.
    void MarkMeshChanged() { ++meshVersion_; }
    // Fills `vertices` and `triangles` from `generator` (nothing for MeshShape::None).
    void Generate();

  protected:
    void Signature(physics_detail::ShapeSignature& s) const override;
    void BuildShape(physics_detail::ColliderState& st, Vector3 scale, bool movable) override;
    float Volume(Vector3 scale) const override;

  private:
    uint64_t meshVersion_ = 0;
    MeshDescription generated_;
};

}  // namespace engine
