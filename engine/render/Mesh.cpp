/*
 * Derives normals and a bounding box from a mesh's lists, and tests whether those lists fit
 * together. The registered check runs Validate, which reports the first misfit it meets.
 * RecalculateNormals and bounds do not rely on it: they cope with bad indices and empty lists
 * themselves.
 */
#include "engine/render/Mesh.h"

#include <utility>

#include "engine/core/Reflection.h"

namespace engine {

REGISTER_TYPE(Mesh) {
    t.Base<Asset>();
    FIELDS(vertices, normals, colors, uv, triangles);
    t.Op("RecalculateNormals", &Mesh::RecalculateNormals);
    t.Op("Clear", &Mesh::Clear);
    // A mesh file whose triangles do not fit its vertices is refused, with the list named.
    t.Check([](const Mesh& m, std::string& field) {
        // Turns Validate's true or false into what the check returns: an empty string for a good
        // mesh, else the reason.
        std::string error;
        if (m.Validate(error, &field)) return std::string();
        return error;
    });
}

void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    colors.clear();
    uv.clear();
    triangles.clear();
    MarkChanged();
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3::zero());
    const size_t n = vertices.size();
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        // A negative index becomes a huge size_t in the cast, so the single >= n test below
        // catches both ends.
        auto a = static_cast<size_t>(triangles[i]), b = static_cast<size_t>(triangles[i + 1]),
             c = static_cast<size_t>(triangles[i + 2]);
        if (a >= n || b >= n || c >= n) continue;
        // Clockwise seen from the front, as the engine players know, in a left-handed frame.
        Vector3 face = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        // The cross product is added unnormalised; its length is twice the triangle's area, so
        // large faces weigh more in a shared vertex's normal. Corners (0,0,0), (0,1,0), (1,0,0)
        // give (0,0,-1), facing a viewer on the negative z side.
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
    // Starting from a real vertex rather than zero keeps the origin out of the box of a mesh that
    // lies away from it.
    Vector3 lo = vertices[0], hi = vertices[0];
    for (const Vector3& v : vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    b.SetMinMax(lo, hi);
    return b;
}

// `field` may be null; it and `error` are written only on failure.
bool Mesh::Validate(std::string& error, std::string* field) const {
    auto fails = [&](const char* list, std::string why) {
        error = std::move(why);
        if (field) *field = list;
        return false;
    };
    if (triangles.size() % 3 != 0)
        return fails("triangles", std::to_string(triangles.size()) +
                                      " triangle indices, not a multiple of three");
    for (size_t i = 0; i < triangles.size(); ++i)
        if (triangles[i] < 0 || static_cast<size_t>(triangles[i]) >= vertices.size())
            return fails("triangles",
                         "triangles[" + std::to_string(i) + "] = " + std::to_string(triangles[i]) +
                             " is not one of the " + std::to_string(vertices.size()) + " vertices");
    auto perVertex = [&](size_t count, const char* list, const char* what) {
        // An empty list means the mesh does not carry that attribute, which is allowed. Three
        // normals for four vertices fail.
        if (count == 0 || count == vertices.size()) return true;
        return fails(list, std::to_string(count) + " " + what + " for " +
                               std::to_string(vertices.size()) + " vertices");
    };
    // && stops at the first failure, so a later list cannot overwrite the message.
    return perVertex(normals.size(), "normals", "normals") &&
           perVertex(colors.size(), "colors", "colours") &&
           perVertex(uv.size(), "uv", "texture coordinates");
}

}  // namespace engine
