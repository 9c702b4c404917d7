/*
 * Gives a renderer its extent and its mesh.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Reflection.h"

namespace engine {

REGISTER_TYPE(MeshRenderer) {
    t.Base<Renderer>();
    FIELDS(primitive, mesh);
}

Bounds MeshRenderer::localBounds() const {
    // A mesh wins even when it is empty; the primitive then no longer counts.
    if (mesh) return mesh->bounds();
    switch (primitive) {
        case Primitive::Box:
        case Primitive::Sphere:
            return Bounds({0, 0, 0}, {1, 1, 1});
        case Primitive::Cylinder:
        case Primitive::Capsule:
            return Bounds({0, 0, 0}, {1, 2, 1});
        case Primitive::Plane:
            return Bounds({0, 0, 0}, {10, 0, 10});
        case Primitive::Quad:
            return Bounds({0, 0, 0}, {1, 1, 0});
    }
    return {};
}

// The mesh is held by shared pointer, so edits through this reference show in every renderer
// holding the same one. A mesh made here stays set.
Mesh& MeshRenderer::EditableMesh() {
    if (!mesh) {
        mesh = std::make_shared<Mesh>();
        mesh->name = gameObject() ? gameObject()->name : "Mesh";
    }
    return *mesh;
}

}  // namespace engine
