/*
 * Edits triangle geometry and answers questions about it. Code fills the lists, then may call
 * RecalculateNormals, which depends on the vertices and triangles being in place and replaces
 * whatever normals were there. Clear and RecalculateNormals raise the version themselves, while
 * bounds and Validate only read.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Reflection.h"

namespace engine {

REGISTER_TYPE(Mesh) {
    t.Base<Asset>();
    FIELDS(vertices, normals, colors, uv, triangles);
    t.Op("RecalculateNormals", &Mesh::RecalculateNormals);
    t.Op("Clear", &Mesh::Clear);
}

void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    colors.clear();
    uv.clear();
    triangles.clear();
    MarkChanged();
}

// The cross product of two edges is as long as twice the triangle's area, so adding it
// unnormalised lets larger faces pull harder on shared vertices.
void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3::zero());
    const size_t n = vertices.size();
    // Leftover indices are ignored: with 7 entries the loop runs at 0 and 3 and stops at 6, since
    // 6 + 2 is not below 7.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        auto a = static_cast<size_t>(triangles[i]), b = static_cast<size_t>(triangles[i + 1]),
             c = static_cast<size_t>(triangles[i + 2]);
        // A negative index has become a huge size_t by the cast, so the one comparison catches it
        // too.
        if (a >= n || b >= n || c >= n) continue;
        // Clockwise seen from the front, as the engine players know, in a left-handed frame.
        Vector3 face = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (auto& v : normals) v = v.normalized();
    MarkChanged();
}

Bounds Mesh::bounds() const {
    Bounds b;
    if (vertices.empty()) return b;
    // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
    Vector3 lo = vertices[0], hi = vertices[0];
    for (const Vector3& v : vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    b.SetMinMax(lo, hi);
    return b;
}

// Stops at the first fault found; error is left untouched when the mesh is valid.
bool Mesh::Validate(std::string& error) const {
    if (triangles.size() % 3 != 0) {
        error = std::to_string(triangles.size()) + " triangle indices, not a multiple of three";
        return false;
    }
    for (size_t i = 0; i < triangles.size(); ++i)
        if (triangles[i] < 0 || static_cast<size_t>(triangles[i]) >= vertices.size()) {
            error = "triangles[" + std::to_string(i) + "] = " + std::to_string(triangles[i]) +
                    " is not one of the " + std::to_string(vertices.size()) + " vertices";
            return false;
        }
    auto perVertex = [&](size_t count, const char* what) {
        if (count != 0 && count != vertices.size()) {
            error = std::to_string(count) + " " + what + " for " + std::to_string(vertices.size()) +
                    " vertices";
            return false;
        }
        return true;
    };
    return perVertex(normals.size(), "normals") && perVertex(colors.size(), "colours") &&
           perVertex(uv.size(), "texture coordinates");
}

}  // namespace engine
