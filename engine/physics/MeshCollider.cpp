/*
 * Turns vertex and triangle lists, given directly or generated from a description, into a Bullet
 * shape. BuildShape refreshes generated lists when needed, copies scaled vertices and valid
 * triangles into the collider's state, then makes a convex hull or a triangle tree from them.
 * Signature exposes the inputs together with a version counter, which the methods that replace the
 * lists raise.
 */
#include "engine/physics/MeshCollider.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/physics/bullet/PhysicsInternal.h"
#include "engine/platform/Debug.h"

namespace engine {

REGISTER_TYPE(MeshDescription) {
    t.Field("kind", &MeshDescription::kind);
    t.Field("size", &MeshDescription::size);
}

REGISTER_TYPE(MeshCollider) {
    t.Base<Collider>();
    t.Field("vertices", &MeshCollider::vertices);
    t.Field("triangles", &MeshCollider::triangles);
    t.Field("convex", &MeshCollider::convex);
    t.Field("generator", &MeshCollider::generator);
    t.Op("Generate", &MeshCollider::Generate);
}

void MeshCollider::SetMesh(std::vector<Vector3> verts, std::vector<int> tris) {
    vertices = std::move(verts);
    triangles = std::move(tris);
    ++meshVersion_;
}

void MeshCollider::Generate() {
    // Remembered so that BuildShape can tell whether the lists still belong to the present
    // description.
    generated_ = generator;
    const Vector3 s = generator.size;
    const float hx = s.x * 0.5f, hy = s.y * 0.5f, hz = s.z * 0.5f;
    switch (generator.kind) {
        case MeshShape::None:
            return;
        case MeshShape::Plane:
            vertices = {{-hx, 0, -hz}, {-hx, 0, hz}, {hx, 0, hz}, {hx, 0, -hz}};
            triangles = {0, 1, 2, 0, 2, 3};
            break;
        case MeshShape::Box:
            vertices = {{-hx, -hy, -hz}, {hx, -hy, -hz}, {hx, hy, -hz}, {-hx, hy, -hz},
                        {-hx, -hy, hz},  {hx, -hy, hz},  {hx, hy, hz},  {-hx, hy, hz}};
            // Two triangles a face, in the order -z, +z, bottom, top, -x, +x.
            triangles = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                         3, 7, 6, 3, 6, 2, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5};
            break;
        case MeshShape::Ramp:
            // 0,1 front edge on the ground; 2,3 back edge on the ground; 4,5 back edge on top.
            vertices = {{-hx, 0, 0},  {hx, 0, 0},      {-hx, 0, s.z},
                        {hx, 0, s.z}, {-hx, s.y, s.z}, {hx, s.y, s.z}};
            triangles = {0, 4, 5, 0, 5, 1,   // slope
                         2, 3, 5, 2, 5, 4,   // back wall
                         0, 1, 3, 0, 3, 2,   // bottom
                         0, 2, 4, 1, 5, 3};  // sides
            break;
    }
    ++meshVersion_;
}

void MeshCollider::Signature(physics_detail::ShapeSignature& s) const {
    s.v[0] = static_cast<float>(generator.kind);
    s.v[1] = generator.size.x, s.v[2] = generator.size.y, s.v[3] = generator.size.z;
    s.v[4] = convex ? 1.f : 0.f;
    s.v[5] = static_cast<float>(triangles.size());
    // The pointer and count show a replaced or resized list. Moving a vertex in place alters
    // neither, so only the version can reveal it.
    s.ptr = vertices.data();
    s.count = vertices.size();
    s.version = meshVersion_;
}

void MeshCollider::BuildShape(physics_detail::ColliderState& st, Vector3 scale, bool movable) {
    // Lists are generated again only if the description differs from the last one used or there
    // are no vertices. Edits made after Generate therefore survive a rebuild, but lists set by
    // hand are overwritten when a generator is set that has not run yet.
    if (generator.kind != MeshShape::None &&
        (generated_.kind != generator.kind || !(generated_.size == generator.size) ||
         vertices.empty()))
        Generate();
    st.meshVertices.clear();
    st.meshIndices.clear();
    st.meshInterface.reset();
    for (const Vector3& v : vertices) {
        // The scale is baked into the copied vertices, so the finished shape needs no scaling of
        // its own.
        st.meshVertices.push_back(v.x * scale.x);
        st.meshVertices.push_back(v.y * scale.y);
        st.meshVertices.push_back(v.z * scale.z);
    }
    const int n = static_cast<int>(vertices.size());
    bool dropped = false;
    // Indices are taken in whole threes: of seven, the last is ignored. Adding to `i` rather than
    // subtracting from the unsigned size keeps an empty list from wrapping round.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        // With four vertices the valid indices are 0 to 3. One bad index drops its whole triangle,
        // since Bullet would otherwise read outside the vertex buffer.
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) {
            dropped = true;
            continue;
        }
        st.meshIndices.insert(st.meshIndices.end(), {a, b, c});
    }
    if (dropped)
        Debug::LogWarning("MeshCollider on " + gameObject()->Path() +
                          ": triangles with vertex indices out of range were left out");
    if (movable || convex) {
        auto hull = std::make_unique<btConvexHullShape>();
        // The hull takes every vertex, whether or not a triangle uses it. Passing false puts off
        // the bounds, which are worked out once after the loop instead of after each point.
        for (size_t i = 0; i + 2 < st.meshVertices.size(); i += 3)
            hull->addPoint(
                btVector3(st.meshVertices[i], st.meshVertices[i + 1], st.meshVertices[i + 2]),
                false);
        hull->recalcLocalAabb();
        if (vertices.empty()) {
            st.shape = std::make_unique<btEmptyShape>();
            return;
        }
        st.shape = std::move(hull);
        return;
    }
    // Reached when there are no triangles or all of them were dropped. An empty shape keeps
    // `st.shape` set without colliding with anything.
    if (st.meshIndices.empty()) {
        st.shape = std::make_unique<btEmptyShape>();
        return;
    }
    // Bullet keeps pointers to these arrays and does not copy them, so they live in `st` beside
    // the shape and must stay unchanged as long as it is in use.
    st.meshInterface = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(st.meshIndices.size() / 3), st.meshIndices.data(), 3 * sizeof(int), n,
        st.meshVertices.data(), 3 * sizeof(btScalar));
    st.shape = std::make_unique<btBvhTriangleMeshShape>(st.meshInterface.get(), true);
}

float MeshCollider::Volume(Vector3 scale) const {
    // This is the volume of the scaled bounding box, not of the mesh: a ramp of size 2, 1, 4
    // counts as 8 although the wedge fills 4, and a flat plane counts as 0. Taking the corners
    // after scaling keeps the result from going negative under a mirroring scale.
    if (vertices.empty()) return 0.f;
    Vector3 lo = Vector3::Scale(vertices[0], scale), hi = lo;
    for (const Vector3& v : vertices) {
        Vector3 p = Vector3::Scale(v, scale);
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    Vector3 d = hi - lo;
    return d.x * d.y * d.z;
}

}  // namespace engine
