// Draws a primitive shape (unit sized; the transform's scale sizes it) or a mesh built in code.
#pragma once

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
    REFLECT_TYPE(MeshRenderer)
  public:
    // The unit shapes, as the engine players know them: a 1-unit cube, a sphere of diameter 1,
    // cylinder and capsule 2 high and 1 across, a 10 x 10 plane and a 1 x 1 quad, both facing up
    // (the quad faces -z).
    enum class Primitive { Box, Sphere, Cylinder, Capsule, Plane, Quad };

    Primitive primitive = Primitive::Box;
    // When set, drawn instead of the primitive.
    std::shared_ptr<Mesh> mesh;

    Bounds localBounds() const override;
    // The mesh, made on first call if there is none (for code that fills it in).
    Mesh& EditableMesh();
};
REFLECT_ENUM(MeshRenderer::Primitive, Box, Sphere, Cylinder, Capsule, Plane, Quad)

}  // namespace engine
