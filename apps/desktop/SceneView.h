// Draws the scene as the main camera sees it, then any camera set to a corner of the window over
// it (a minimap), each showing the layers of its culling mask: the sky, the land and scenery
// around the road, renderers' primitive and generated meshes, flat-shaded in the sun with its
// shadows, the scene's haze and its lamps at night, line renderers, skid marks, particles and the
// weather. What a camera cannot
// see is left out. It only reads the simulation.
#pragma once

#include <map>
#include <memory>

#include "apps/desktop/Frustum.h"
#include "apps/desktop/GlRenderer.h"
#include "apps/desktop/Lighting.h"
#include "apps/desktop/Scenery.h"
#include "apps/desktop/WeatherView.h"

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
    // Sets up the sky, shadows and scenery once there is a GL context; false when the shadow map
    // cannot be had (the world is then drawn without shadows).
    void Prepare();
    void DrawShadowMap(GlRenderer& gl, const engine::Camera& cam, int width, int height);
    void DrawView(GlRenderer& gl, const engine::Camera* cam, int width, int height, bool sky);
    void DrawRenderers(GlRenderer& gl, const Frustum& view, int mask);
    void DrawEffects(GlRenderer& gl, engine::Vector3 eye, engine::Quaternion rot, int mask);
    static engine::Vector3 ShakeOffset(const engine::Camera& cam, engine::Quaternion rot);
    // A mesh as last uploaded, or the placeholder box drawn while it cannot be (a triangle's
    // index beyond its vertices, a per-vertex list of the wrong length).
    struct Cached {
        std::weak_ptr<engine::Mesh> source;
        int version = -1;
        std::unique_ptr<GpuMesh> gpu;
        bool placeholder = false;
    };
    const Cached& MeshFor(const std::shared_ptr<engine::Mesh>& mesh);
    std::map<const engine::Mesh*, Cached> meshes_;
    std::vector<Vertex> scratch_;
    std::vector<SpriteVertex> sprites_;
    bool prepared_ = false, shadows_ = false;
    ShadowMap shadowMap_;
    SkyDome sky_;
    Scenery scenery_;
    WeatherView weather_;
    WorldLight light_;
    SkyLook skyLook_;
};

}  // namespace desktop
