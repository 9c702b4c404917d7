// Triangles built in code (track, terrain, skid strips) or read from an asset file.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

namespace engine {

class Mesh : public Asset {
    REFLECT_TYPE(Mesh)
  public:
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;  // one per vertex, or empty
    std::vector<Color> colors;     // one per vertex, or empty
    std::vector<Vector2> uv;       // one per vertex, or empty
    std::vector<int> triangles;    // three vertex indices per triangle
    // Goes up on every change made through the operations below, so a front end knows when to
    // upload the mesh again; code that edits the lists directly calls MarkChanged.
    int version = 0;

    void Clear();
    // Smooth normals: the area-weighted sum of the faces around each vertex.
    void RecalculateNormals();
    Bounds bounds() const;
    void MarkChanged() { ++version; }
    // Indices in range and a whole number of triangles; `error` says what is wrong otherwise.
    bool Validate(std::string& error) const;
};

}  // namespace engine
