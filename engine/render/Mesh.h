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
    // Indices in range, a whole number of triangles, and each per-vertex list empty or one a
    // vertex; otherwise `error` says what is wrong and `field`, when given, names the list.
    bool Validate(std::string& error, std::string* field = nullptr) const;
};

}  // namespace engine
