/*
 * Turns terrains and prop fields into draw calls. Land goes through LandFor, which samples a
 * terrain's heights on its first draw and keeps the resulting chunk meshes for later frames. Props
 * go through two steps, for a camera and for the shadow map alike: Gather fills instances_ with
 * the matrices that pass a test, then DrawGathered draws them. Both passes share instances_, so
 * each Gather must be drawn before the next one clears it.
 */
#include "apps/desktop/Scenery.h"

#include <algorithm>
#include <cmath>

#include "apps/desktop/Lighting.h"
#include "engine/core/World.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/PropField.h"
#include "engine/render/Terrain.h"

namespace desktop {
using namespace engine;

namespace {
bool Shows(int cullingMask, const Component* c) {
    // A layer outside 0 to 31 has no bit in the mask and cannot be shifted by, so such an object
    // shows to every camera.
    int layer = c->gameObject()->layer;
    return layer < 0 || layer > 31 || (cullingMask & (1 << layer)) != 0;
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// Without an Atmosphere in the scene the default-constructed one supplies the colours.
const Atmosphere& Palette() {
    static const Atmosphere defaults;
    const Atmosphere* a = Atmosphere::Find();
    return a ? *a : defaults;
}

PropPalette PropColours() {
    const Atmosphere& a = Palette();
    return {a.foliageColor, a.rockColor};
}
}  // namespace

const Scenery::Land& Scenery::LandFor(Terrain& terrain) {
    Land& land = lands_[&terrain];
    // The map's key is a bare address, which a later Terrain could reuse, so the handle must also
    // still lead to this terrain before the kept chunks count.
    if (land.source.get() == &terrain && !land.chunks.empty()) return land;
    land.source = &terrain;
    land.chunks.clear();
    Relief relief = terrain.MakeRelief();
    Vector2 lo, hi;
    terrain.Extent(lo, hi);
    // At most 160 squares a side, however large the land: far land lies in the haze anyway.
    float cell = std::max(terrain.cell, std::max(hi.x - lo.x, hi.y - lo.y) / 160.f);
    // Rounded up so the squares cover the whole extent: 105 wide with cells of 10 gives 11
    // squares, the last reaching 5 past the edge.
    int nx = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x) / cell)));
    int nz = std::max(1, static_cast<int>(std::ceil((hi.y - lo.y) / cell)));
    // Points in a row, one more than its squares.
    size_t row = static_cast<size_t>(nx) + 1;
    auto at = [row](int i, int j) { return static_cast<size_t>(j) * row + static_cast<size_t>(i); };
    std::vector<float> heights(row * static_cast<size_t>(nz + 1));
    float low = 1e9f, high = -1e9f;
    for (int j = 0; j <= nz; ++j)
        for (int i = 0; i <= nx; ++i) {
            float h = relief.HeightAt(lo.x + i * cell, lo.y + j * cell);
            heights[at(i, j)] = h;
            low = std::min(low, h);
            high = std::max(high, h);
        }
    const Atmosphere& palette = Palette();
    auto point = [&](int i, int j) {
        float h = heights[at(i, j)];
        return Vector3{lo.x + i * cell, h, lo.y + j * cell};
    };
    auto colour = [&](Vector3 p) {
        // Flat land has high equal to low and takes the plain ground colour instead of dividing by
        // zero.
        float t = high > low ? Mathf::Clamp01((p.y - low) / (high - low)) : 0.f;
        // Squaring keeps the high colour near the tops: halfway up, only a quarter of it is mixed
        // in.
        return Mix(palette.groundColor, palette.highGroundColor, t * t);
    };
    for (int cz = 0; cz < kChunks; ++cz)
        for (int cx = 0; cx < kChunks; ++cx) {
            // Integer division shares out the squares with common borders, so no gaps open: 10
            // squares split at 0, 3, 6 and 10. With 1 square the first two pieces are empty and
            // skipped.
            int i0 = nx * cx / kChunks, i1 = nx * (cx + 1) / kChunks;
            int j0 = nz * cz / kChunks, j1 = nz * (cz + 1) / kChunks;
            if (i1 <= i0 || j1 <= j0) continue;
            std::vector<Vertex> v;
            for (int j = j0; j < j1; ++j)
                for (int i = i0; i < i1; ++i) {
                    Vector3 a = point(i, j), b = point(i, j + 1), c = point(i + 1, j + 1),
                            d = point(i + 1, j);
                    // One colour per triangle, taken at the height of its centre.
                    AddTriangle(v, a, b, c, colour((a + b + c) * (1.f / 3)));
                    AddTriangle(v, a, c, d, colour((a + c + d) * (1.f / 3)));
                }
            // The sphere encloses a box over the chunk as tall as the whole land's range, so no
            // peak in the chunk falls outside it.
            Vector3 mid = (point(i0, j0) + point(i1, j1)) * 0.5f;
            mid.y = (low + high) / 2;
            float radius =
                (Vector3{(i1 - i0) * cell, high - low, (j1 - j0) * cell}).magnitude() / 2;
            land.chunks.push_back({std::make_unique<GpuMesh>(v), mid, radius});
        }
    return land;
}

void Scenery::DrawTerrain(GlRenderer& gl, const Frustum& view, int cullingMask) {
    std::erase_if(lands_, [](auto& kv) { return !kv.second.source.get(); });
    for (Terrain* terrain : FindObjectsOfType<Terrain>()) {
        if (!terrain->isActiveAndEnabled() || !Shows(cullingMask, terrain)) continue;
        // The vertices are already in world coordinates, hence the identity matrix below.
        for (const Chunk& c : LandFor(*terrain).chunks)
            if (view.Sees(c.centre, c.radius))
                gl.DrawMesh(*c.mesh, Mat4{}, Color::white(), true, Ground::Grass);
    }
}

const GpuMesh& Scenery::PropMesh(PropKind kind, const PropPalette& palette) {
    Shape& s = shapes_[static_cast<size_t>(kind)];
    // Colours are baked into the mesh, so a changed palette means building it again.
    if (!s.mesh || !(s.palette == palette)) {
        s.mesh = std::make_unique<GpuMesh>(BuildProp(kind, palette));
        s.palette = palette;
    }
    return *s.mesh;
}

template <class Keep>
void Scenery::Gather(int cullingMask, Keep keep) {
    for (auto& list : instances_) list.clear();
    for (PropField* field : FindObjectsOfType<PropField>()) {
        if (!field->isActiveAndEnabled() || !Shows(cullingMask, field)) continue;
        for (const Prop& p : field->props) {
            auto kind = static_cast<size_t>(p.kind);
            // A kind beyond the arrays' size is passed over, as it would index outside instances_.
            if (kind >= kKinds) continue;
            // The largest of the three scales makes the radius cover an unevenly stretched prop.
            float size = std::max({p.scale.x, p.scale.y, p.scale.z});
            if (!keep(p.position, PropRadius(p.kind) * size)) continue;
            instances_[kind].push_back(
                Mat4::TRS(p.position, Quaternion::Euler(0, p.heading, 0), p.scale));
        }
    }
}

void Scenery::DrawGathered(GlRenderer& gl, const PropPalette& palette) {
    for (size_t k = 0; k < kKinds; ++k)
        if (!instances_[k].empty())
            gl.DrawInstanced(PropMesh(static_cast<PropKind>(k), palette), instances_[k],
                             Color::white());
}

void Scenery::DrawProps(GlRenderer& gl, const Frustum& view, Vector3 eye, float reach,
                        int cullingMask) {
    // Comparing squares avoids a root: with reach 100 and radius 5, a prop is kept while its
    // squared distance is below 11025.
    Gather(cullingMask, [&](Vector3 at, float radius) {
        return (at - eye).sqrMagnitude() < (reach + radius) * (reach + radius) &&
               view.Sees(at + Vector3{0, radius / 2, 0}, radius);
    });
    DrawGathered(gl, PropColours());
}

void Scenery::DrawPropShadows(GlRenderer& gl, const ShadowMap& shadow) {
    // A mask of -1 has every bit set, so props on all layers cast shadows.
    Gather(-1, [&](Vector3 at, float radius) { return shadow.Covers(at, radius); });
    DrawGathered(gl, PropColours());
}

}  // namespace desktop
