// The world around the road as the front end draws it: each Terrain's land, built once into a
// mesh in square chunks (so what is out of view is left out), and each PropField's scenery, one
// instanced draw per kind of prop for all the copies in view.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "apps/desktop/Frustum.h"
#include "apps/desktop/GlRenderer.h"
#include "apps/desktop/PropShapes.h"
#include "engine/core/Object.h"

namespace engine {
class Terrain;
}

namespace desktop {

class ShadowMap;

class Scenery {
  public:
    // The land's chunks the frustum sees.
    void DrawTerrain(GlRenderer& gl, const Frustum& view, int cullingMask);
    // Props the frustum sees, no further than `reach` from `eye`.
    void DrawProps(GlRenderer& gl, const Frustum& view, engine::Vector3 eye, float reach,
                   int cullingMask);
    // Props into the sun's shadow map, those it covers.
    void DrawPropShadows(GlRenderer& gl, const ShadowMap& shadow);

  private:
    static constexpr int kChunks = 3;  // a side: the land is drawn in kChunks x kChunks pieces
    struct Chunk {
        std::unique_ptr<GpuMesh> mesh;
        engine::Vector3 centre;
        float radius = 0;
    };
    struct Land {
        engine::Handle<engine::Terrain> source;
        std::vector<Chunk> chunks;
    };
    const Land& LandFor(engine::Terrain& terrain);
    const GpuMesh& PropMesh(engine::PropKind kind, const PropPalette& palette);
    // The models of the props that pass `keep`, sorted by kind, into instances_.
    template <class Keep>
    void Gather(int cullingMask, Keep keep);
    void DrawGathered(GlRenderer& gl, const PropPalette& palette);

    std::map<const engine::Terrain*, Land> lands_;
    struct Shape {
        PropPalette palette;
        std::unique_ptr<GpuMesh> mesh;
    };
    static constexpr size_t kKinds = 10;
    std::array<Shape, kKinds> shapes_;
    std::array<std::vector<Mat4>, kKinds> instances_;
};

}  // namespace desktop
