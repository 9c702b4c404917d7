// Draws the scene as the main camera sees it, then any camera set to a corner of the window over
// it (a minimap), each showing the layers of its culling mask: renderers' primitive and generated
// meshes, flat-shaded under one directional light, line renderers, skid marks and particles. It
// only reads the simulation.
#pragma once

#include <map>
#include <memory>

#include "apps/desktop/GlRenderer.h"

namespace engine {
class Camera;
class Component;
class Mesh;
}  // namespace engine

namespace desktop {

class SceneView {
  public:
    void Draw(GlRenderer& gl, int width, int height);

  private:
    static engine::Camera* MainView();
    static bool IsInset(const engine::Camera& cam, const engine::Camera* main);
    // Whether a camera with this culling mask draws the component's object (by its layer).
    static bool Shows(int cullingMask, const engine::Component* c);
    void DrawView(GlRenderer& gl, const engine::Camera* cam, int width, int height,
                  engine::Vector3 light);
    void DrawShadows(GlRenderer& gl, int mask);
    static engine::Vector3 ShakeOffset(const engine::Camera& cam, engine::Quaternion rot);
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
