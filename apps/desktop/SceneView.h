// Draws the scene as the main camera sees it: renderers' primitive and generated meshes,
// flat-shaded under one directional light, line renderers, skid marks and particles. It only reads
// the simulation.
#pragma once

#include <map>
#include <memory>

#include "apps/desktop/GlRenderer.h"

namespace engine {
class Mesh;
}

namespace desktop {

class SceneView {
  public:
    void Draw(GlRenderer& gl, int width, int height);

  private:
    const GpuMesh& MeshFor(const std::shared_ptr<engine::Mesh>& mesh);
    struct Cached {
        std::weak_ptr<engine::Mesh> source;
        int version = -1;
        std::unique_ptr<GpuMesh> gpu;
    };
    std::map<const engine::Mesh*, Cached> meshes_;
    std::vector<Vertex> scratch_;
};

}  // namespace desktop
